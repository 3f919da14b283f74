/*
 * Fetches sprites by name and hands them to an Image through a callback, Show, in both components.
 * QuizImage asks on creation, on a new name and when a version list arrives; TutorialImageLoader
 * asks whenever Localize is called, and turns a missing sprite into a message.
 */
#include "app/shell/widgets/QuizImage.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

void QuizImage::Describe(TypeBuilder<QuizImage>& type) {
    type.Base<Component>()
        .Field("imageName", &QuizImage::imageName)
        .Method("SetImageName", &QuizImage::SetImageName)
        .Method("UpdateImage", &QuizImage::UpdateImage);
}

void QuizImage::OnCreated() {
    VersionHandler::Instance().VersionsFetched().Subscribe({this, &QuizImage::UpdateImage});
    // Asks at once as well, so that a picture already at hand need not wait for the next version
    // list.
    UpdateImage();
}

void QuizImage::SetImageName(std::string name) {
    // The same name makes no new request; to ask again for it, call UpdateImage.
    if (name == imageName) return;
    imageName = std::move(name);
    UpdateImage();
}

void QuizImage::UpdateImage() {
    QuizAssetPool::Instance().GetSprite(imageName, {this, &QuizImage::Show});
}

void QuizImage::Show(const std::shared_ptr<Sprite>& sprite) {
    if (const auto image = GetComponent<Image>()) image->SetSprite(sprite);
}

void TutorialImageLoader::Describe(TypeBuilder<TutorialImageLoader>& type) {
    type.Base<Component>()
        .Field("backgroundImage", &TutorialImageLoader::backgroundImage)
        .Field("imageName", &TutorialImageLoader::imageName)
        .Field("errorText", &TutorialImageLoader::errorText);
}

void TutorialImageLoader::OnFirstFrame() {
    if (!backgroundImage) backgroundImage = GetComponent<Image>();
    if (errorText) errorText->Object().SetActive(false);
    // Registration comes last: a Localize that followed at once would find the image set, and a
    // message it showed would not be hidden again by the line above.
    Localizer::Register(this);
}

void TutorialImageLoader::OnDestroyed() {
    Localizer::Unregister(this);
}

void TutorialImageLoader::Localize() {
    VersionedSprite::Get(imageName, {this, &TutorialImageLoader::Show});
}

void TutorialImageLoader::Show(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) {
        const std::string message = "Tutorial image not uploaded in Loomwright:\n\n" + imageName;
        Logger::Warning(message, &Object());
        if (errorText) {
            errorText->SetText(message);
            errorText->Object().SetActive(true);
        }
    }
    // Also reached with a null sprite, which takes the place of any earlier picture.
    if (backgroundImage) backgroundImage->SetSprite(sprite);
}

}  // namespace Praxim
