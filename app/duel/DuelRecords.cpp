/*
 * Holds the duel data exchanged with the backend and works out scores, outcomes and standings from
 * it. A record keeps the questions of both players in one list, told apart by PlayerId; while a
 * duel is played, CreateNewQuestion appends an entry and AddScoreRecord fills the last one. A
 * pairing gathers the records against one opponent, and the summary holds the pairings with the
 * player's totals, which UpdateSummary patches after a resolved duel. Who counts as the player is
 * asked of QuizMaster at each call. The Describe methods tie fields to their JSON names.
 */
#include "app/duel/DuelRecords.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelCache.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/DuelManager.h"
#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/players/QuizPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/minigames/model/MinigameElementBase.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// Gives 0 when there is no player; a record with any other IssuerId then counts as not issued by
// the player.
int CurrentPlayerId() {
    if (!QuizMaster::Exists() || !QuizMaster::Instance().Player()) return 0;
    return QuizMaster::Instance().Player()->UserId;
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// Any state other than Sent and Received reads as History.
const char* PairingStateName(DuelPairing::States state) {
    switch (state) {
        case DuelPairing::States::Sent: return "Sent";
        case DuelPairing::States::Received: return "Received";
        default: return "History";
    }
}

std::string ModifierTexts(const std::vector<RankModifier>& modifiers) {
    std::string text = "\nRankModifiers:\n";
    for (const auto& modifier : modifiers) text += ToString(modifier) + "\n\n";
    return text;
}

}  // namespace

void DuelScoreItem::Describe(TypeBuilder<DuelScoreItem>& type) {
    type.Field("Amount", &DuelScoreItem::Amount, Json::Name{"amount"})
        .Field("Type", &DuelScoreItem::Type, Json::Name{"type"})
        .Field("Duration", &DuelScoreItem::Duration, Json::Name{"duration"});
}

void DuelQuestion::Describe(TypeBuilder<DuelQuestion>& type) {
    type.Field("PlayerId", &DuelQuestion::PlayerId, Json::Name{"player_id"})
        .Field("ResourceId", &DuelQuestion::ResourceId, Json::Name{"resource_id"})
        .Field("ScoreItems", &DuelQuestion::ScoreItems, Json::Name{"score_items"});
}

// Some keys differ from the field names: State travels as "result" and ScenarioToken as
// "scenario". The link to the pairing is not mapped, so it has to be set after loading, by
// SetPairingInRecords or SetCurrentRecord.
void DuelRecord::Describe(TypeBuilder<DuelRecord>& type) {
    type.Field("Id", &DuelRecord::Id, Json::Name{"id"})
        .Field("IssuerId", &DuelRecord::IssuerId, Json::Name{"issuer_id"})
        .Field("IsIssuerBot", &DuelRecord::IsIssuerBot, Json::Name{"is_issuer_bot"})
        .Field("RecipientId", &DuelRecord::RecipientId, Json::Name{"recipient_id"})
        .Field("IsRecipientBot", &DuelRecord::IsRecipientBot, Json::Name{"is_recipient_bot"})
        .Field("ScheduleId", &DuelRecord::ScheduleId, Json::Name{"schedule_id"})
        .Field("Product", &DuelRecord::Product, Json::Name{"product"})
        .Field("ScenarioToken", &DuelRecord::ScenarioToken, Json::Name{"scenario"})
        .Field("Questions", &DuelRecord::Questions, Json::Name{"questions"})
        .Field("State", &DuelRecord::State, Json::Name{"result"})
        .Field("Key", &DuelRecord::Key, Json::Name{"key"});
}

bool DuelRecord::IsIssuer() const {
    return CurrentPlayerId() == IssuerId;
}

// Asks for question entries, not for points: a player who went through the questions without
// scoring has entries with empty ScoreItems and still yields true, while AccumulateScoreForUserId
// gives 0.
bool DuelRecord::HasScoresFor(int id) const {
    return std::ranges::any_of(Questions, [id](const DuelQuestion& question) { return question.PlayerId == id; });
}

// Adds up the items of this player's questions: one with 100 and 50 and another with 30 make 180.
// An id without questions gives 0 as well, so the sum does not tell whether that player has
// played.
int DuelRecord::AccumulateScoreForUserId(int id) const {
    int sum = 0;
    for (const auto& question : Questions) {
        if (question.PlayerId != id) continue;
        for (const auto& item : question.ScoreItems) sum += item.Amount;
    }
    return sum;
}

// The result holds a value in either case, 0 for someone who has not played; a role other than
// Recipient is read as the issuer.
std::optional<int> DuelRecord::GetScoreForRole(Roles role) const {
    return AccumulateScoreForUserId(role == Roles::Recipient ? RecipientId : IssuerId);
}

// The outcome is seen from the player's side: 120 against 90 is a Victory, 90 against 90 a Draw.
// Until the record is resolved it stays Created, however the scores stand.
void DuelRecord::UpdateState() {
    if (!IsResolved()) {
        State = States::Created;
        return;
    }
    const int own = PlayerScore();
    const int other = OpponentScore();
    State = own > other ? States::Victory : own == other ? States::Draw : States::Loss;
}

std::string DuelRecord::StateLabel(bool abbreviated) const {
    const char* token = nullptr;
    switch (State) {
        case States::Victory: token = "lbl_victory"; break;
        case States::Loss: token = "lbl_defeat"; break;
        case States::Draw: token = "lbl_draw"; break;
        case States::Created:
            // An open duel reads differently for its two sides: the issuer waits, the other has
            // been challenged. The short form exists for this state alone, so abbreviated has no
            // effect on the others.
            if (IsIssuer()) {
                token = abbreviated ? "info_waiting_for_opponent_abbr" : "info_waiting_for_opponent";
            } else {
                token = abbreviated ? "info_you_have_been_challenged_abbr" : "info_you_have_been_challenged";
            }
            break;
    }
    return Texts::Get(token);
}

// The question in play is the last one, because CreateNewQuestion appends. That call must
// therefore come before the question's first score, or the points land on the entry before it,
// which for a recipient can be one of the issuer's.
DuelQuestion& DuelRecord::CurrentDuelQuestion() {
    if (Questions.empty()) throw InvalidOperationException("The duel record has no question to score");
    return Questions.back();
}

void DuelRecord::AddScoreRecord(int score, ScoreType type, float time) {
    // Indexed by the number of the ScoreType, so the order must match the enum and a new type
    // needs a name here.
    static constexpr const char* names[] = {"Normal", "Combo", "Time"};
    // The time is stored as the item's Duration, which the opponent's replay later uses as the
    // offset from the start of the question.
    CurrentDuelQuestion().ScoreItems.push_back({score, names[static_cast<int>(type)], time});
}

void DuelRecord::CreateNewQuestion(const MinigameElementBase& element) {
    // Outside a duel nothing is recorded, so an ordinary quiz leaves the record as it is.
    if (!QuizMaster::Exists() || QuizMaster::Instance().GameMode != GameModes::Duel) return;
    Questions.emplace_back(CurrentPlayerId(), element.ResourceId);
}

// The record subscribes to nothing itself; it has DuelManager listen and notes that it takes part.
void DuelRecord::AddAsListener() {
    DuelManager::Instance().ListenToQuestions();
    listening = true;
}

// Compares the resource and not the player. Once both have played the same question, the earlier
// entry wins, which is the issuer's. The pointer leads into Questions and must not be kept across
// CreateNewQuestion, since appending can move the elements. Null, with a logged error, if nothing
// matches.
DuelQuestion* DuelRecord::GetDuelQuestion(const std::string& resourceId) {
    const auto found = std::ranges::find(Questions, resourceId, &DuelQuestion::ResourceId);
    if (found != Questions.end()) return &*found;
    Logger::Error("Unable to find DuelQuestion with resourceId = " + resourceId);
    return nullptr;
}

// Returns copies in their recorded order; changing them does not change the record.
std::vector<DuelQuestion> DuelRecord::GetQuestionsForUser(int id) const {
    std::vector<DuelQuestion> questions;
    std::ranges::copy_if(Questions, std::back_inserter(questions),
                         [id](const DuelQuestion& question) { return question.PlayerId == id; });
    return questions;
}

// Searches the battle scenarios by token on each call. The result is null if the token is not
// among them, so callers have to check it, as DuelVersusPage::Begin does.
std::shared_ptr<Scenario> DuelRecord::GetScenario() const {
    for (const auto& scenario : DuelSubjectSelectionPage::GetAllBattleScenarios()) {
        if (scenario->ScenarioToken() == ScenarioToken) return scenario;
    }
    Logger::Error("Cant find Scenario for token -> " + ScenarioToken);
    return nullptr;
}

Promise DuelRecord::CacheRecordDetails() {
    // Present questions are the sign that the details are loaded, so a second call settles at once
    // without a request. A record that came back without questions is fetched again.
    if (!Questions.empty()) return Promise::Resolved();
    LoadingWindow::Instance().Show();
    return GetRecordDetailsRequest::Run(Id, DebugLevel::Off)
        .Then(Detached([self = shared_from_this()](const std::shared_ptr<DuelRecord>& fetched) {
            self->Questions = fetched->Questions;
            self->IssuerId = fetched->IssuerId;
            self->RecipientId = fetched->RecipientId;
            LoadingWindow::Instance().Hide();
        }))
        .WithoutValue();
}

void DuelPairing::Describe(TypeBuilder<DuelPairing>& type) {
    type.Field("RecordId", &DuelPairing::RecordId, Json::Name{"record_id"})
        .Field("RankModifiers", &DuelPairing::RankModifiers, Json::Name{"rank_modifiers"})
        .Field("Defeats", &DuelPairing::Defeats, Json::Name{"defeats"})
        .Field("Draws", &DuelPairing::Draws, Json::Name{"draws"})
        .Field("OpponentId", &DuelPairing::OpponentId, Json::Name{"opponent_id"})
        .Field("isVersusBot", &DuelPairing::isVersusBot, Json::Name{"is_opponent_bot"})
        .Field("State", &DuelPairing::State, Json::Name{"state"})
        .Field("Victories", &DuelPairing::Victories, Json::Name{"victories"})
        .Field("Records", &DuelPairing::Records, Json::Name{"records"});
}

// The pairing's own flag is enough, and so is a bot on either side of a single record.
bool DuelPairing::IsVersusBot() const {
    return isVersusBot || std::ranges::any_of(Records, [](const std::shared_ptr<DuelRecord>& record) {
               return record && (record->IsIssuerBot || record->IsRecipientBot);
           });
}

void DuelPairing::SetCurrentRecord(std::shared_ptr<DuelRecord> record) {
    if (!record) throw ArgumentNullException("A pairing's current record cannot be none");
    currentRecord = std::move(record);
    // Set before the callback, so that a listener can already reach the pairing through the
    // record. The link is weak because the pairing owns the record, and two owning links would
    // keep both alive for good.
    currentRecord->Pairing = weak_from_this();
    if (OnCurrentRecordChanged) OnCurrentRecordChanged(currentRecord);
}

bool DuelPairing::HasUnresolvedRecords() const {
    return std::ranges::any_of(Records, [](const std::shared_ptr<DuelRecord>& record) {
        return record && record->State == DuelRecord::States::Created;
    });
}

// To be called after loading or replacing Records, since the JSON does not carry the back links.
// The pairing must be held by a shared_ptr by then; otherwise the links come out empty.
void DuelPairing::SetPairingInRecords() {
    for (const auto& record : Records) {
        if (record) record->Pairing = weak_from_this();
    }
}

std::shared_ptr<QuizPlayer> DuelPairing::OpponentPlayer() {
    // Looked up on first use and kept. If the cache returns null, the next call asks again.
    if (!opponentPlayer) opponentPlayer = DuelCache::Instance().GetPlayer(OpponentId);
    return opponentPlayer;
}

// Draws play no part: 3 victories to 1 defeat is leading, 2 to 2 is tied, whatever their number.
// The text receives victories first, then defeats.
std::string DuelPairing::GetStatus() const {
    const char* token = Victories > Defeats   ? "info_btl_status_leading"
                        : Victories < Defeats ? "info_btl_status_behind"
                                              : "info_btl_status_tied";
    const auto text = Texts::Get(token);
    try {
        // The format comes from the texts at run time and cannot be checked when compiling; one
        // with faulty placeholders is shown as it stands instead of failing the page.
        return fmt::format(fmt::runtime(text), Victories, Defeats);
    } catch (const fmt::format_error&) {
        return text;
    }
}

std::string DuelPairing::ToString() const {
    return fmt::format(
               "RecordId -> {}\nDefeats -> {}\nDraws -> {}\nOpponentId -> {}\nIsVersusBot -> {}\nState -> {}"
               "\nVictories -> {}",
               RecordId, Defeats, Draws, OpponentId, Flag(IsVersusBot()), PairingStateName(State), Victories) +
           ModifierTexts(RankModifiers);
}

void DuelSummaryPatchRecordChanges::Describe(TypeBuilder<DuelSummaryPatchRecordChanges>& type) {
    using Self = DuelSummaryPatchRecordChanges;
    type.Field("Rank", &Self::Rank, Json::Name{"rank"})
        .Field("Stars", &Self::Stars, Json::Name{"stars"})
        .Field("Count", &Self::Count, Json::Name{"count"})
        .Field("VictoryCount", &Self::VictoryCount, Json::Name{"victory_count"})
        .Field("DefeatsCount", &Self::DefeatsCount, Json::Name{"defeats_count"})
        .Field("WinStreak", &Self::WinStreak, Json::Name{"win_streak"})
        .Field("Pairing", &Self::Pairing, Json::Name{"pairing"})
        .Field("RankModifiers", &Self::RankModifiers, Json::Name{"rank_modifiers"});
}

std::string DuelSummaryPatchRecordChanges::ToString() const {
    return fmt::format(
               "Rank -> {}\nStars -> {}\nCount -> {}\nVictoryCount -> {}\nDefeatsCount -> {}\nWinStreak -> {}"
               "\nPairing -> {}",
               Rank, Stars, Count, VictoryCount, DefeatsCount, WinStreak,
               Pairing ? Pairing->ToString() : std::string()) +
           ModifierTexts(RankModifiers);
}

void DuelSummary::Describe(TypeBuilder<DuelSummary>& type) {
    type.Field("Rank", &DuelSummary::Rank, Json::Name{"rank"})
        .Field("Stars", &DuelSummary::Stars, Json::Name{"stars"})
        .Field("DuelCount", &DuelSummary::DuelCount, Json::Name{"count"})
        .Field("VictoryCount", &DuelSummary::VictoryCount, Json::Name{"victory_count"})
        .Field("DefeatsCount", &DuelSummary::DefeatsCount, Json::Name{"defeats_count"})
        .Field("WinStreak", &DuelSummary::WinStreak, Json::Name{"win_streak"})
        .Field("Pairings", &DuelSummary::Pairings, Json::Name{"pairings"});
}

std::shared_ptr<DuelPairing> DuelSummary::GetPairingWithOpponent(int id) const {
    const auto found = std::ranges::find_if(
        Pairings, [id](const std::shared_ptr<DuelPairing>& pairing) { return pairing && pairing->OpponentId == id; });
    return found == Pairings.end() ? nullptr : *found;
}

void DuelSummary::UpdateSummary(const DuelSummaryPatchRecordChanges& changes) {
    Logger::Info("Updating Summary -> \n" + changes.ToString());
    // Checked before anything is changed, so an answer without a pairing leaves the summary as it
    // was.
    if (!changes.Pairing) throw ArgumentNullException("The resolved duel's answer has no pairing");
    OverwrightPairing(changes.Pairing);
    UpdateStats(changes);
    if (!QuizMaster::Exists() || !QuizMaster::Instance().Player()) return;
    const auto& pairing = *changes.Pairing;
    // Replaces the whole package with a single entry for this duel; modifiers from earlier duels
    // do not pile up. Without a player this step is skipped, but the summary has been updated by
    // then.
    QuizMaster::Instance().Player()->RankModifierPackage =
        std::vector<OpponentRankModifier>{{.OpponentId = pairing.OpponentId,
                                           .IsOpponentBot = pairing.IsVersusBot(),
                                           .RecordModifierList = {{.RecordId = pairing.RecordId,
                                                                   .ResultFlag = pairing.GetStatus(),
                                                                   .RankModifierList = changes.RankModifiers}}}};
}

// Purging comes first, as it would otherwise remove the new pairing too. The opponent ends up with
// one pairing, and it moves to the end of the list.
void DuelSummary::OverwrightPairing(std::shared_ptr<DuelPairing> pairing) {
    PurgeSummaryOfOpponent(pairing->OpponentId);
    Pairings.push_back(std::move(pairing));
}

// Without an id nothing is removed, and empty entries in the list are left in place.
void DuelSummary::PurgeSummaryOfOpponent(std::optional<int> opponentId) {
    if (!opponentId) return;
    std::erase_if(Pairings, [&](const std::shared_ptr<DuelPairing>& pairing) {
        return pairing && pairing->OpponentId == *opponentId;
    });
}

// The patch carries totals, not differences, so they are assigned: 7 victories and a patch of 8
// give 8, not 15.
void DuelSummary::UpdateStats(const DuelSummaryPatchRecordChanges& changes) {
    Rank = changes.Rank;
    Stars = changes.Stars;
    VictoryCount = changes.VictoryCount;
    DefeatsCount = changes.DefeatsCount;
    WinStreak = changes.WinStreak;
}

std::string DuelSummary::ToString() const {
    std::string text = fmt::format(
        "DuelCount -> {}\nVictoryCount -> {}\nDefeatsCount -> {}\nWinStreak -> {}\nRank -> {}\nStars -> {}"
        "\nPairings:\n",
        DuelCount, VictoryCount, DefeatsCount, WinStreak, Rank, Stars);
    for (const auto& pairing : Pairings) text += (pairing ? pairing->ToString() : std::string()) + "\n\n";
    return text;
}

void RandomContainer::Describe(TypeBuilder<RandomContainer>& type) {
    type.Field("Success", &RandomContainer::Success, Json::Name{"success"})
        .Field("Record", &RandomContainer::Record, Json::Name{"record"});
}

// These keys are in camel case, unlike the snake case of the duel types above.
void PaginationInfo::Describe(TypeBuilder<PaginationInfo>& type) {
    type.Field("TotalItems", &PaginationInfo::TotalItems, Json::Name{"totalItems"})
        .Field("PageNumber", &PaginationInfo::PageNumber, Json::Name{"pageNumber"})
        .Field("PageSize", &PaginationInfo::PageSize, Json::Name{"pageSize"})
        .Field("TotalPages", &PaginationInfo::TotalPages, Json::Name{"totalPages"});
}

std::string ToString(const RankModifier& modifier) {
    return fmt::format("Type -> {}\nAmount -> {}\nTitle -> {}", modifier.Type, modifier.Amount, modifier.Title);
}

}  // namespace Praxim
