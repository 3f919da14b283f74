#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "framework/services/texts/Localizer.h"

namespace Praxim {

class Image;
class Sprite;
class TextGraphic;

/// Shows a picture of the content, by name, in the image on its object. It asks again whenever the list of the
/// content's versions arrives, so that a page made before the content could be had shows the picture once it can.
class QuizImage final : public Component {
public:
    static void Describe(TypeBuilder<QuizImage>& type);

    const std::string& ImageName() const { return imageName; }
    void SetImageName(std::string name);
    void UpdateImage();

private:
    void OnCreated() override;
    void Show(const std::shared_ptr<Sprite>& sprite);

    std::string imageName;
};

/// Shows a picture of the content that teaches the module, in the language chosen. A picture that has not been
/// published is said so on screen, for whoever authors the module.
class TutorialImageLoader final : public Component, public ILocalizable {
public:
    static void Describe(TypeBuilder<TutorialImageLoader>& type);

    void Localize() override;

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void Show(const std::shared_ptr<Sprite>& sprite);

    Ref<Image> backgroundImage;
    std::string imageName;
    Ref<TextGraphic> errorText;
};

}  // namespace Praxim
