/*
 * Shows the run of right answers as lamps, driven by combo messages. Sign-in and configuration
 * updates both lead to `OnSignedIn`, which shows or hides the row and darkens it. `OnCombo` first
 * finishes any reset still pending from the previous answer, then lights a lamp and, after a
 * failure or a full row, schedules the next reset. `shouldReset` and `deferredReset` carry that
 * pending state between messages.
 */
#include "app/shell/game/overlays/ComboMeter.h"

#include <fmt/format.h>

#include "app/shell/config/PraximConfig.h"
#include "app/shell/config/PraximProjectConfig.h"
#include "app/shell/game/ComboMessage.h"
#include "app/startup/LoginEvents.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

namespace {

bool IsNewScoreSystem() {
    // With no configuration loaded this is false, so the row stays hidden and combo messages are
    // ignored.
    const auto config = PraximConfig::Config();
    return config && config->ScoreSystem == ScoreSystem::New;
}

}  // namespace

void ComboMeter::Describe(TypeBuilder<ComboMeter>& type) {
    type.Base<Component>()
        .Field("comboCorrectImages", &ComboMeter::comboCorrectImages)
        .Field("comboIncorrectImages", &ComboMeter::comboIncorrectImages)
        .Field("comboParent", &ComboMeter::comboParent)
        .Method("Reset", &ComboMeter::Reset);
}

void ComboMeter::OnCreated() {
    EventBus::Subscribe<LoginEvent::End>({this, &ComboMeter::OnSignedIn});
    EventBus::Subscribe(this, &ComboMeter::OnCombo);
    PraximConfig::ConfigUpdated().AddListener({this, &ComboMeter::OnSignedIn});
    // Called directly as well, so that the row has its proper state before either event is raised.
    OnSignedIn();
}

void ComboMeter::OnSignedIn() {
    // Raised beside the sign-in rather than into it, which would keep the sign-in's other listeners from hearing of it.
    if (const auto config = PraximConfig::Config();
        config && config->ScoreSystem != ScoreSystem::Legacy && config->ScoreSystem != ScoreSystem::New) {
        Logger::Exception(ArgumentOutOfRangeException(
            fmt::format("ScoreSystem: {} is neither Legacy nor New", static_cast<int>(config->ScoreSystem))));
    }
    if (comboParent) comboParent->SetActive(IsNewScoreSystem());
    Reset();
}

void ComboMeter::Reset() {
    shouldReset = false;
    for (const auto* lamps : {&comboCorrectImages, &comboIncorrectImages}) {
        for (const Ref<Image>& lamp : *lamps) {
            if (lamp) lamp->Object().SetActive(false);
        }
    }
}

void ComboMeter::OnCombo(const ComboMessage& message) {
    if (!IsNewScoreSystem()) {
        Log::Write(this, "Received combo message, but it will be ignored due to scoring being the legacy system",
                   LogKind::Warning);
        return;
    }
    // A pending reset is run now so that its timer cannot darken the lamp lit below. Otherwise,
    // after a failure, an answer one second later would lose its lamp half a second after that.
    if (deferredReset && !deferredReset->HasExecuted() && !deferredReset->IsCancelled()) deferredReset->ForceExecute();
    // Covers a reset that is still due but whose timer was cancelled; a reset that has run has
    // already cleared the flag.
    if (shouldReset) Reset();
    if (message.Reset) {
        Reset();
        return;
    }
    if (message.LastFailed) {
        // The failure takes the place given by the count, and lamps already lit for right answers
        // stay on beside it until the reset.
        Light(comboIncorrectImages, message.ComboCount);
        ScheduleReset();
        return;
    }
    Light(comboCorrectImages, message.ComboCount);
    // With three lamps, counts of 1 and 2 stay lit until a later message, while 3 starts the
    // timer.
    if (message.ComboCount == Lamps) ScheduleReset();
}

void ComboMeter::Light(const std::vector<Ref<Image>>& lamps, int position) {
    // The run is counted from 1; a position beyond the row has no lamp.
    if (position < 1 || position > std::ssize(lamps)) return;
    // Positions map to indices one lower, so position 3 is index 2. A slot without an image is
    // skipped.
    if (const Ref<Image>& lamp = lamps[position - 1]) lamp->Object().SetActive(true);
}

void ComboMeter::ScheduleReset() {
    // The flag marks the row as stale until `Reset` clears it, whether the timer or the next
    // message gets there first.
    shouldReset = true;
    deferredReset = Execute::Delayed(ResetDelay, {this, &ComboMeter::Reset});
}

}  // namespace Praxim
