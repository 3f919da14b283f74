/*
 * Sends the scenario and answer events of the quiz and keeps the playthrough they belong to. The
 * playthrough, schedule and token live in the shared Analytics state, not here: Begin writes them,
 * Answer and End test them, and Forget clears them. The expected order is therefore Begin, any
 * number of Answer calls, then End; an Answer after End is dropped.
 */
#include "app/shell/game/PraximAnalytics.h"

#include "app/shell/config/PraximConfig.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim::PraximAnalytics {
namespace {

bool IsOn() {
    return PraximConfig::HasFeature(Feature::Analytics);
}

// Zero is a valid playthrough and -1 stands for none, so the test is for 0 or more.
bool HasPlaythrough() {
    return IsOn() && Analytics::PlaythroughId() >= 0;
}

}  // namespace

void PraximBeginScenarioEventData::Describe(TypeBuilder<PraximBeginScenarioEventData>& type) {
    type.Field("ContainerResourceId", &PraximBeginScenarioEventData::ContainerResourceId)
        .Field("ScenarioToken", &PraximBeginScenarioEventData::ScenarioToken);
}

void PraximEndScenarioEventData::Describe(TypeBuilder<PraximEndScenarioEventData>& type) {
    type.Field("ContainerResourceId", &PraximEndScenarioEventData::ContainerResourceId)
        .Field("ScenarioToken", &PraximEndScenarioEventData::ScenarioToken)
        .Field("Score", &PraximEndScenarioEventData::Score)
        .Field("PercentCorrect", &PraximEndScenarioEventData::PercentCorrect);
}

void PraximAnswerEventData::Describe(TypeBuilder<PraximAnswerEventData>& type) {
    type.Field("MinigameResourceId", &PraximAnswerEventData::MinigameResourceId)
        .Field("Time", &PraximAnswerEventData::Time)
        .Field("Answers", &PraximAnswerEventData::Answers)
        .Field("Correct", &PraximAnswerEventData::Correct);
}

void Begin(const std::string& containerResourceId, const std::string& scenarioToken, int playthroughId,
           int scheduleId) {
    if (!IsOn()) return;
    // The ids are stored before the event is fired, because the event data holds just the
    // container and the token. The playthrough and schedule are not passed along.
    Analytics::SetPlaythroughId(playthroughId);
    Analytics::SetScheduleId(scheduleId);
    Analytics::SetScenarioToken(scenarioToken);
    // The empty braces at the front of the event data initialise its EventData base; without them
    // the first string would be matched to the base.
    Analytics::FireScheduleEvent(PraximBeginScenario,
                                 PraximBeginScenarioEventData{{}, containerResourceId, scenarioToken});
}

void End(const std::string& containerResourceId, const std::string& scenarioToken, int score, int percentCorrect) {
    if (HasPlaythrough()) {
        Analytics::FireScheduleEvent(
            PraximEndScenario,
            PraximEndScenarioEventData{{}, containerResourceId, scenarioToken, score, percentCorrect});
    }
    // Has to follow the event, since it clears the id that HasPlaythrough tests.
    Forget();
}

void Forget() {
    Analytics::SetPlaythroughId(-1);
    Analytics::SetScheduleId(-1);
    Analytics::SetScenarioToken({});
}

void Answer(const std::string& minigameResourceId, float seconds, std::vector<std::string> answers, bool correct) {
    if (!HasPlaythrough()) return;
    Analytics::FireScheduleEvent(PraximAnswer,
                                 PraximAnswerEventData{{}, minigameResourceId, seconds, std::move(answers), correct});
}

}  // namespace Praxim::PraximAnalytics
