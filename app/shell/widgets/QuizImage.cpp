#include "app/shell/widgets/QuizImage.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"

namespace Praxim {

void QuizImage::Describe(TypeBuilder<QuizImage>& type) {
    type.Base<Component>()
        .Field("imageName", &QuizImage::imageName)
        .Method("SetImageName", &QuizImage::SetImageName)
        .Method("UpdateImage", &QuizImage::UpdateImage);
}

void QuizImage::SetImageName(std::string name) {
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

}  // namespace Praxim
