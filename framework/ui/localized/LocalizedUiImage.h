#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "framework/services/texts/Localizer.h"

namespace Praxim {

class Image;
class Sprite;

/// Shows a picture of the content, in the current language, in the image on its object.
class LocalizedUiImage final : public Component, public ILocalizable {
public:
    static void Describe(TypeBuilder<LocalizedUiImage>& type);

    static bool IsLightColor(Color color) { return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b > 0.5; }

    void Localize() override;
    void SetSprite(const std::shared_ptr<Sprite>& sprite);

private:
    void OnFirstFrame() override { Localizer::Register(this); }

    std::string imageName;
    /// With one, its brightness chooses between the two names below.
    Ref<Image> background;
    std::string imageNameDarkBackground;
    std::string imageNameLightBackground;
};

}  // namespace Praxim
