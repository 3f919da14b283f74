#pragma once

#include <map>
#include <optional>
#include <string>

namespace Praxim {

template <class T>
class TypeBuilder;

/// What the backend has made of a user's playthroughs.
struct Scorecard {
    static void Describe(TypeBuilder<Scorecard>& type);

    int PlayCount = 0;
    int Experience = 0;
    int TotalScore = 0;
    int HighScore = 0;
    int Percentage = 0;
    int Stars = 0;
};

struct ScenarioScorecard : Scorecard {
    static void Describe(TypeBuilder<ScenarioScorecard>& type);
};

struct UserScorecard : Scorecard {
    static void Describe(TypeBuilder<UserScorecard>& type);

    /// By scenario token. It lists every scenario that the user may play.
    std::map<std::string, ScenarioScorecard> Scenarios;
};

struct UserStatusWrapper {
    static void Describe(TypeBuilder<UserStatusWrapper>& type);

    /// Throws `NullReferenceException` without a status, which must not be taken for one that allows no scenario.
    const std::map<std::string, ScenarioScorecard>& Scenarios() const;

    std::optional<UserScorecard> Status;
};

}  // namespace Praxim
