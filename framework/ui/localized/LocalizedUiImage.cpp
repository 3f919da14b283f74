/*
 * Picks a sprite name, requests that sprite and puts it in the Image on the same object when it is
 * delivered.
 */
#include "framework/ui/localized/LocalizedUiImage.h"

#include "engine/ui/graphics/Image.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

void LocalizedUiImage::Describe(TypeBuilder<LocalizedUiImage>& type) {
    type.Base<Component>()
        .Field("imageName", &LocalizedUiImage::imageName)
        .Field("background", &LocalizedUiImage::background)
        .Field("imageNameDarkBackground", &LocalizedUiImage::imageNameDarkBackground)
        .Field("imageNameLightBackground", &LocalizedUiImage::imageNameLightBackground);
}

void LocalizedUiImage::Localize() {
    std::string name = imageName;
    // A background overrides imageName. Pure green weighs 0.587, above 0.5, so it takes the light
    // name; pure red at 0.299 takes the dark one.
    if (background) name = IsLightColor(background->GetColor()) ? imageNameLightBackground : imageNameDarkBackground;
    VersionedSprite::Get(name, {this, &LocalizedUiImage::SetSprite});
}

void LocalizedUiImage::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    GetComponent<Image>()->SetSprite(sprite);
}

}  // namespace Praxim
