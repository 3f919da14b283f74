#pragma once

#include <string>
#include <vector>

#include "framework/backend/analytics/Analytics.h"

/// The quiz's own analytics events: a scenario began, ended, or had a question answered. They are sent only while a
/// playthrough that the quiz game began is remembered, and only when the project has the feature "Analytics".
namespace Praxim::PraximAnalytics {

inline constexpr auto PraximBeginScenario = "PraximBeginScenario";
inline constexpr auto PraximEndScenario = "PraximEndScenario";
inline constexpr auto PraximAnswer = "PraximAnswer";

struct PraximBeginScenarioEventData : Analytics::EventData {
    static void Describe(TypeBuilder<PraximBeginScenarioEventData>& type);
    std::string ContainerResourceId, ScenarioToken;
};

struct PraximEndScenarioEventData : Analytics::EventData {
    static void Describe(TypeBuilder<PraximEndScenarioEventData>& type);
    std::string ContainerResourceId, ScenarioToken;
    int Score = 0;
    int PercentCorrect = 0;
};

struct PraximAnswerEventData : Analytics::EventData {
    static void Describe(TypeBuilder<PraximAnswerEventData>& type);
    std::string MinigameResourceId;
    float Time = 0;
    std::vector<std::string> Answers;
    bool Correct = false;
};

/// Remembers the playthrough that later events are about.
void Begin(const std::string& containerResourceId, const std::string& scenarioToken, int playthroughId, int scheduleId);
/// Forgets the playthrough, whether or not the event could be sent.
void End(const std::string& containerResourceId, const std::string& scenarioToken, int score, int percentCorrect);
void Answer(const std::string& minigameResourceId, float seconds, std::vector<std::string> answers, bool correct);
/// Remembers no playthrough.
void Forget();

}  // namespace Praxim::PraximAnalytics
