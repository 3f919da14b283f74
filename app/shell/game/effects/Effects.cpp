/*
 * Turns score messages from the event bus into flying texts, and adds the points to the current
 * score on arrival. `OnScore` filters the message, prepares the text template, queues the score
 * change with the spawner and then launches towards the top bar. The static helpers format and
 * colour score texts and keep no state.
 */
#include "app/shell/game/effects/Effects.h"

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

void Effects::Describe(TypeBuilder<Effects>& type) {
    type.Base<ObservableBehaviour>()
        .Field("ignoreScoreMessages", &Effects::ignoreScoreMessages)
        .Field("CombatTextTemplate", &Effects::CombatTextTemplate)
        .Field("CombatTextController", &Effects::CombatTextController);
}

std::string Effects::GetScoreWithValuePrefix(int score) {
    // Only a gain needs a sign added, because `std::to_string` already writes the minus: 20 gives
    // "+20", -10 gives "-10" and 0 gives "0".
    return score > 0 ? "+" + std::to_string(score) : std::to_string(score);
}

void Effects::ApplyColorToText(ScorePolarity polarity, SceneObject& text) {
    // The switch has no default, so a value outside the enumeration leaves this null and reaches
    // the throw.
    const char* style = nullptr;
    switch (polarity) {
        case ScorePolarity::None:
        case ScorePolarity::Neutral: style = "neutral-score"; break;
        case ScorePolarity::Positive: style = "positive-score"; break;
        case ScorePolarity::Negative: style = "negative-score"; break;
    }
    if (!style) throw ArgumentOutOfRangeException("polarity");
    // The typographic class stays; the polarity gives the colour.
    QuorbleElement::AddComponentInitializedWith(text, {"numbers2", style}, {}, false);
}

void Effects::ApplyPreAndPostfix(int score, Text& text, const std::string& prefix, const std::string& postfix) {
    text.SetText(prefix + GetScoreWithValuePrefix(score) + postfix);
}

void Effects::OnAwake() {
    EventBus::Subscribe(this, &Effects::OnScore);
}

void Effects::OnScore(PraximScoreEventMessage& message) {
    if (ignoreScoreMessages || message.Score() == 0 || !CombatTextTemplate || !CombatTextController) return;
    if (QuizMaster::Exists()) {
        const Ref<QuizGame>& game = QuizMaster::Instance().CurrentGame;
        // With scoring disabled by the scenario, nothing flies and nothing is added to the score
        // here.
        if (game && game->Scenario() && game->Scenario()->DisableScoring) return;
    }
    // Text and colour are set before the launch, because a copy takes on what its template holds
    // when it is made.
    CombatTextTemplate->SetText(GetScoreWithValuePrefix(message.Score()));
    ApplyColorToText(message.Polarity(), CombatTextTemplate->Object());
    // The score is copied because the callback runs after this handler has returned, when the
    // message may be gone. The current score is read on arrival instead, so that overlapping gains
    // add up: 50 with +20 and +10 pending becomes 70 and then 80.
    const int score = message.Score();
    CombatTextController->OnItemComplete(Detached([score] {
        PraximScoreHandler& handler = PraximScoreHandler::Instance();
        handler.SetCurrentScore(handler.CurrentScore() + score);
    }));
    // Without a location the flight starts at the screen click. Without a score text it ends where
    // it starts, which still produces an arrival and so still counts the points.
    const Vector3 from = message.Location() ? message.Location()->Position() : EventLocation::ScreenClick().Position();
    const Ref<Graphic> target = TopBarManager::Instance().GetScoreText(false);
    CombatTextController->SetEndpointsAndRun(from, target ? target->GetTransform().Position() : from);
}

}  // namespace Praxim
