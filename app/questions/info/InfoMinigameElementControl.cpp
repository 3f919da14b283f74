/*
 * Shows a page of text that completes by itself. Setting the element shows its content and asks
 * the asset pool for the picture, from which the aspect ratio is taken; showing the page starts a
 * timer that invokes QuestionComplete, with no pick published. Stopping the page silences its
 * audio, and unloading it cancels the timer.
 */
#include "app/questions/info/InfoMinigameElementControl.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void InfoMinigameElementControl::Describe(TypeBuilder<InfoMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>().Property("ImageAspectRatio", &InfoMinigameElementControl::ImageAspectRatio);
}

void InfoMinigameElementControl::OnMinigameSet() {
    info = std::dynamic_pointer_cast<const InfoMinigameElement>(Minigame());
    if (!info) {
        Log::Write(this, "InfoMinigameElement created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(info->Info);
    if (info->Info.HasImage()) {
        QuizAssetPool::Instance().GetSprite(info->Info.Image, {this, &InfoMinigameElementControl::SetAspectRatio});
    }
}

void InfoMinigameElementControl::SetAspectRatio(const std::shared_ptr<Sprite>& sprite) {
    const std::shared_ptr<Texture> texture = sprite ? sprite->GetTexture() : nullptr;
    // A texture 800 wide and 400 high gives 2. The height check avoids a division by zero; without
    // a texture the ratio keeps its value.
    if (texture && texture->Height() > 0) imageAspectRatio.Set(texture->Size().x / texture->Size().y);
}

void InfoMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    completing = Execute::Delayed(ReadingSeconds, {this, &InfoMinigameElementControl::Complete});
}

void InfoMinigameElementControl::StopMinigame() {
    MediaQuestionPanel::StopMinigame();
    StopAudio();
}

void InfoMinigameElementControl::OnUnload() {
    // Otherwise Complete could still run for a page already unloaded. The handle is empty if the
    // page was never shown.
    if (completing) completing->Cancel();
    MediaQuestionPanel::OnUnload();
}

}  // namespace Praxim
