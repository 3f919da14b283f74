#include "app/questions/info/InfoMinigameElementControl.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void InfoMinigameElementControl::Describe(TypeBuilder<InfoMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>();
}

void InfoMinigameElementControl::OnMinigameSet() {
    info = std::dynamic_pointer_cast<const InfoMinigameElement>(Minigame());
    if (!info) {
        Log::Write(this, "InfoMinigameElement created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(info->Info);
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
    if (completing) completing->Cancel();
    MediaQuestionPanel::OnUnload();
}

}  // namespace Praxim
