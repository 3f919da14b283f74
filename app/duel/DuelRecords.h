#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/players/RankModifiers.h"
#include "engine/core/Delegate.h"
#include "engine/core/Promise.h"

namespace Praxim {

template <class T>
class TypeBuilder;
class MinigameElementBase;
class QuizPlayer;
class Scenario;
class DuelPairing;

/// The kind of a score earned on a question.
enum class ScoreType { Normal, Combo, Time };

/// One score earned on a question of a duel.
struct DuelScoreItem {
    static void Describe(TypeBuilder<DuelScoreItem>& type);

    /// May be negative.
    int Amount = 0;
    /// "Normal", "Combo" or "Time".
    std::string Type;
    /// Seconds from the start of the question to the moment it was earned.
    float Duration = 0;
};

/// One question as one player was shown it.
struct DuelQuestion {
    static void Describe(TypeBuilder<DuelQuestion>& type);

    DuelQuestion() = default;
    DuelQuestion(int playerId, std::string resourceId) : PlayerId(playerId), ResourceId(std::move(resourceId)) {}

    int PlayerId = 0;
    std::string ResourceId;
    std::vector<DuelScoreItem> ScoreItems;
};

/// One asynchronous game of a scenario's questions between two players: the issuer plays first, and the recipient
/// later against a replay of the issuer's scores. Both players' questions are in one list. The current player is the
/// signed-in one, from whose side every outcome is told.
class DuelRecord : public std::enable_shared_from_this<DuelRecord> {
public:
    static void Describe(TypeBuilder<DuelRecord>& type);

    enum class Roles { Issuer, Recipient };
    enum class States { Created, Victory, Loss, Draw };
    enum class CreatedStates { WaitingForPlayer, WaitingForOpponent };

    bool IsIssuer() const;
    Roles Role() const { return IsIssuer() ? Roles::Issuer : Roles::Recipient; }
    CreatedStates CreatedState() const {
        return IsIssuer() ? CreatedStates::WaitingForOpponent : CreatedStates::WaitingForPlayer;
    }
    int PlayerId() const { return IsIssuer() ? IssuerId : RecipientId; }
    int OpponentId() const { return IsIssuer() ? RecipientId : IssuerId; }
    int PlayerScore() const { return AccumulateScoreForUserId(PlayerId()); }
    int OpponentScore() const { return AccumulateScoreForUserId(OpponentId()); }

    /// Some question was shown to that player; its scores are not looked at.
    bool HasScoresFor(int id) const;
    bool IsResolved() const { return HasScoresFor(IssuerId) && HasScoresFor(RecipientId); }
    int AccumulateScoreForUserId(int id) const;
    std::optional<int> GetScoreForRole(Roles role) const;

    /// Created while either player lacks questions, else the outcome for the current player.
    void UpdateState();
    /// The localized label of the outcome, or of whom the duel waits for.
    std::string StateLabel(bool abbreviated) const;

    /// The last question. Throws `InvalidOperationException` when there is none.
    DuelQuestion& CurrentDuelQuestion();
    /// Adds a score to the question on screen. Throws `InvalidOperationException` before the first question.
    void AddScoreRecord(int score, ScoreType type, float time);
    /// A question shown in a duel game becomes the current player's next question.
    void CreateNewQuestion(const MinigameElementBase& element);
    /// While listening, every question that the questions page shows in a duel game is added (the duel controller
    /// passes them on to its current record).
    void AddAsListener();
    void RemoveAsListener() { listening = false; }
    bool IsListening() const { return listening; }

    /// The first with the resource id, which is the issuer's; none, with an error logged, when there is none.
    DuelQuestion* GetDuelQuestion(const std::string& resourceId);
    std::vector<DuelQuestion> GetQuestionsForUser(int id) const;
    void CopyQuestions(std::vector<DuelQuestion> questions) { Questions = std::move(questions); }

    /// The duel scenario of the token; none, with an error logged, when it is no duel subject.
    std::shared_ptr<Scenario> GetScenario() const;
    bool IsCachable() const { return Id > 0; }
    /// Fetches the questions when the record has none yet. Rejected with the request's error.
    Promise CacheRecordDetails();

    int Id = 0;
    int IssuerId = 0;
    bool IsIssuerBot = false;
    /// 0 while not chosen, and for a random duel.
    int RecipientId = 0;
    bool IsRecipientBot = false;
    std::string ScheduleId;
    std::string Product;
    std::string ScenarioToken;
    std::vector<DuelQuestion> Questions;
    /// Given by the device that keeps the issuer's duel until the backend has it, so that a creation sent again is
    /// known for the same duel; empty for those the backend sent.
    std::string Key;
    /// Kept by the pairing, which holds the record.
    std::weak_ptr<DuelPairing> Pairing;
    States State = States::Created;

private:
    bool listening = false;
};

/// The current player's duels with one opponent.
class DuelPairing : public std::enable_shared_from_this<DuelPairing> {
public:
    static void Describe(TypeBuilder<DuelPairing>& type);

    enum class States { History, Sent, Received };

    bool IsVersusBot() const;
    void SetIsVersusBot() { isVersusBot = true; }

    const std::shared_ptr<DuelRecord>& CurrentRecord() const { return currentRecord; }
    /// Makes this pairing the record's and raises `OnCurrentRecordChanged`.
    void SetCurrentRecord(std::shared_ptr<DuelRecord> record);

    bool HasUnresolvedRecords() const;
    void PersistCurrentRecord() { Records.push_back(currentRecord); }
    void SetPairingInRecords();

    /// The cached opponent, else the duel cache's colleague of that id; none for bots and unknown players, which are
    /// asked for again at the next read.
    std::shared_ptr<QuizPlayer> OpponentPlayer();
    void SetOpponentPlayer(std::shared_ptr<QuizPlayer> player) { opponentPlayer = std::move(player); }

    /// The localized standing against the opponent.
    std::string GetStatus() const;
    std::string ToString() const;

    int RecordId = 0;
    std::vector<RankModifier> RankModifiers;
    int Defeats = 0;
    int Draws = 0;
    int OpponentId = 0;
    States State = States::History;
    int Victories = 0;
    ActionOf<const std::shared_ptr<DuelRecord>&> OnCurrentRecordChanged;
    std::vector<std::shared_ptr<DuelRecord>> Records;

private:
    bool isVersusBot = false;
    std::shared_ptr<DuelRecord> currentRecord;
    std::shared_ptr<QuizPlayer> opponentPlayer;
};

/// The backend's answer when the recipient resolves a duel.
struct DuelSummaryPatchRecordChanges {
    static void Describe(TypeBuilder<DuelSummaryPatchRecordChanges>& type);
    std::string ToString() const;

    int Rank = 0;
    int Stars = 0;
    int Count = 0;
    int VictoryCount = 0;
    int DefeatsCount = 0;
    int WinStreak = 0;
    std::shared_ptr<DuelPairing> Pairing;
    std::vector<RankModifier> RankModifiers;
};

/// The current player's duel standing, with one pairing per opponent.
class DuelSummary {
public:
    static void Describe(TypeBuilder<DuelSummary>& type);

    std::shared_ptr<DuelPairing> GetPairingWithOpponent(int id) const;
    /// Takes in a resolved duel, and hands the player its rank changes.
    void UpdateSummary(const DuelSummaryPatchRecordChanges& changes);
    /// The pairing with its opponent goes to the end.
    void OverwrightPairing(std::shared_ptr<DuelPairing> pairing);
    void PurgeSummaryOfOpponent(std::optional<int> opponentId);
    /// Leaves the duel count as it is.
    void UpdateStats(const DuelSummaryPatchRecordChanges& changes);
    std::string ToString() const;

    int Rank = 0;
    int Stars = 0;
    int DuelCount = 0;
    int VictoryCount = 0;
    int DefeatsCount = 0;
    int WinStreak = 0;
    std::vector<std::shared_ptr<DuelPairing>> Pairings;
};

/// The answer to a request for a random open duel.
struct RandomContainer {
    static void Describe(TypeBuilder<RandomContainer>& type);

    bool Success = false;
    std::shared_ptr<DuelRecord> Record;
};

/// Paging of a long list.
struct PaginationInfo {
    static void Describe(TypeBuilder<PaginationInfo>& type);

    int TotalItems = 0;
    int PageNumber = 0;
    int PageSize = 0;
    int TotalPages = 0;
};

/// Items read from a JSON array, with the paging when the backend gave one.
template <class T>
struct PaginatedList : std::vector<T> {
    std::optional<Praxim::PaginationInfo> PaginationInfo;
};

std::string ToString(const RankModifier& modifier);

}  // namespace Praxim
