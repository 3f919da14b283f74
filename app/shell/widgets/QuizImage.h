#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace Praxim {

class Sprite;

/// Shows a picture of the content, by name, in the image on its object.
class QuizImage final : public Component {
public:
    static void Describe(TypeBuilder<QuizImage>& type);

    const std::string& ImageName() const { return imageName; }
    void SetImageName(std::string name);
    void UpdateImage();

private:
    void OnCreated() override { UpdateImage(); }
    void Show(const std::shared_ptr<Sprite>& sprite);

    std::string imageName;
};

}  // namespace Praxim
