#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/players/RankModifiers.h"
#include "engine/core/Promise.h"
#include "framework/backend/model/UserInfo.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class User;

/// A person whom the application shows: the signed-in learner, made from the backend's user at sign-in, or a
/// colleague, opponent or bot as the backend sends them. Two players are the same person when their ids are.
class QuizPlayer {
public:
    static void Describe(TypeBuilder<QuizPlayer>& type);

    QuizPlayer() = default;
    explicit QuizPlayer(std::shared_ptr<User> user);
    QuizPlayer(const QuizPlayer& other);
    QuizPlayer& operator=(const QuizPlayer& other);

    /// The name to show, in the project's name format; empty before the project configuration has arrived.
    std::string DisplayName() const;
    std::string DisplayName(DisplayFormats format) const;

    int TotalScore() const { return totalScore; }
    /// Also moves the player to the level of that score, once the level table has arrived.
    void SetTotalScore(int value);
    const std::string& Department() const { return department; }
    void SetDepartment(std::string value);

    /// The duel rank and stars to show, with the pending changes applied. A lower rank is a better one.
    RankAndStars GetRankPrediction() const;
    int Rank() const { return GetRankPrediction().Rank; }
    int Stars() const { return GetRankPrediction().Stars; }
    bool HasNewResults() const;
    int PositiveRankModifiers() const;
    /// Claims the rank changes of the duels that the player issued and that have been answered, which become the
    /// package. A failure is told with a coded message; the promise still resolves.
    Promise UpdateRankModifiers();
    /// Shows the package when it holds results, and refreshes the duel home page once that is closed.
    Promise ResolveRankModifiers();
    int NegativeRankModifiers() const;

    bool Equals(const QuizPlayer& other) const { return UserId == other.UserId; }
    bool operator==(const QuizPlayer& other) const { return Equals(other); }

    IEngineEvent& LevelChanged() { return levelChanged; }
    IEngineEvent& PlayerUpdated() { return playerUpdated; }

    int UserId = 0;
    bool IsBot = false;
    std::string Username;
    bool Anonymous = false;
    std::string AvatarUrl;
    /// For the signed-in learner: the user name, which keys their data on the device.
    std::string EmployeeId;
    std::string FirstName;
    std::string LastName;
    int Level = 0;
    /// The duel rank and stars as the backend last sent them.
    int rank = 0;
    int stars = 0;
    /// Rank changes from finished duels that the player has not been shown.
    std::optional<std::vector<OpponentRankModifier>> RankModifierPackage;
    std::string PhoneNumber;
    int TotalCorrect = 0;

private:
    template <class F>
    void ForEachAmount(F&& visit) const;
    bool IsSignedInLearner() const;

    int totalScore = 0;
    std::string department;
    std::shared_ptr<User> user;
    InterfacedEngineEvent levelChanged;
    InterfacedEngineEvent playerUpdated;
};

enum class HighscoreScoreType { Level, Score };

/// One row of a highscore list.
struct HighscoreData {
    int UserId = 0;
    HighscoreScoreType Type = HighscoreScoreType::Score;
    std::string DisplayName;
    /// The place in the list.
    int Rank = 0;
    /// The department.
    std::string Store;
    int Score = 0;
    int Level = 0;
    std::string AvatarUrl;
    /// A colleague who chose to be anonymous, shown under the word for it in the learner's language.
    bool IsAnonymous = false;
};

}  // namespace Praxim
