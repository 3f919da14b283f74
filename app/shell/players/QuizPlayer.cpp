/*
 * Holds what the application knows of a person and derives the shown name, level and duel rank
 * from it. A player made from a backend user copies its record and keeps the user for naming;
 * other players rely on their own fields. Rank changes take a path in steps: UpdateRankModifiers
 * claims them, stores them on the signed-in player and confirms them, the rank prediction applies
 * them to the stored rank and stars, and ResolveRankModifiers shows them. The current player of
 * the quiz master decides who counts as signed in.
 */
#include "app/shell/players/QuizPlayer.h"

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelManager.h"
#include "app/duel/DuelPages.h"
#include "app/duel/DuelVisuals.h"
#include "app/duel/ErrorHandler.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/Levels.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void RankModifier::Describe(TypeBuilder<RankModifier>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Type", &RankModifier::Type, Json::Name{"type"})
        .Field("Amount", &RankModifier::Amount, Json::Name{"amount"})
        .Field("Title", &RankModifier::Title, Json::Name{"title"});
}

void RecordModifier::Describe(TypeBuilder<RecordModifier>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("RecordId", &RecordModifier::RecordId, Json::Name{"id"})
        .Field("ResultFlag", &RecordModifier::ResultFlag, Json::Name{"result"})
        .Field("RankModifierList", &RecordModifier::RankModifierList, Json::Name{"rewards"});
}

void OpponentRankModifier::Describe(TypeBuilder<OpponentRankModifier>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("OpponentId", &OpponentRankModifier::OpponentId, Json::Name{"opponent_id"})
        .Field("IsOpponentBot", &OpponentRankModifier::IsOpponentBot, Json::Name{"is_opponent_bot"})
        .Field("RecordModifierList", &OpponentRankModifier::RecordModifierList, Json::Name{"records"});
}

void QuizPlayer::Describe(TypeBuilder<QuizPlayer>& type) {
    // The fields marked as ignored stay out of the JSON, so a player read from the backend has no
    // employee id, phone number, rank package or correct total from there. Total score and
    // department are not described at all.
    type.Field("UserId", &QuizPlayer::UserId, Json::Name{"id"})
        .Field("IsBot", &QuizPlayer::IsBot, Json::Name{"is_bot"})
        .Field("Username", &QuizPlayer::Username, Json::Name{"username"})
        .Field("Anonymous", &QuizPlayer::Anonymous, Json::Name{"anonymous"})
        .Field("AvatarUrl", &QuizPlayer::AvatarUrl, Json::Name{"picture_link"})
        .Field("EmployeeId", &QuizPlayer::EmployeeId, Json::Ignore{})
        .Field("FirstName", &QuizPlayer::FirstName, Json::Name{"first_name"})
        .Field("LastName", &QuizPlayer::LastName, Json::Name{"last_name"})
        .Field("Level", &QuizPlayer::Level, Json::Name{"level"})
        .Field("rank", &QuizPlayer::rank, Json::Name{"rank"})
        .Field("stars", &QuizPlayer::stars, Json::Name{"stars"})
        .Field("RankModifierPackage", &QuizPlayer::RankModifierPackage, Json::Ignore{})
        .Field("PhoneNumber", &QuizPlayer::PhoneNumber, Json::Ignore{})
        .Field("TotalCorrect", &QuizPlayer::TotalCorrect, Json::Ignore{});
}

QuizPlayer::QuizPlayer(std::shared_ptr<User> backendUser) : user(std::move(backendUser)) {
    // The parameter has been moved from, so the member is tested. Without a user, the fields keep
    // their defaults.
    if (!user) return;
    const UserInfo& record = user->Record();
    FirstName = record.FirstName;
    LastName = record.LastName;
    Username = record.Username;
    EmployeeId = record.Username;
    UserId = record.Id;
    AvatarUrl = AvatarDataLoader::FixExtensions(record.AvatarImageUrl);
    Level = record.Level;
    Anonymous = record.IsAnonymous;
    SetDepartment(record.Department);
    PhoneNumber = record.Phone;
}

// Copying is written out because the two events stay with their own object: a copy does not take
// over the listeners of its source.
QuizPlayer::QuizPlayer(const QuizPlayer& other) {
    *this = other;
}

// Each new data member has to be added here by hand, or copies silently lose it. Assigning raises
// no event, even when the level or department changes.
QuizPlayer& QuizPlayer::operator=(const QuizPlayer& other) {
    if (this == &other) return *this;
    UserId = other.UserId;
    IsBot = other.IsBot;
    Username = other.Username;
    Anonymous = other.Anonymous;
    AvatarUrl = other.AvatarUrl;
    EmployeeId = other.EmployeeId;
    FirstName = other.FirstName;
    LastName = other.LastName;
    Level = other.Level;
    rank = other.rank;
    stars = other.stars;
    RankModifierPackage = other.RankModifierPackage;
    PhoneNumber = other.PhoneNumber;
    TotalCorrect = other.TotalCorrect;
    totalScore = other.totalScore;
    department = other.department;
    user = other.user;
    return *this;
}

std::string QuizPlayer::DisplayName() const {
    const auto& config = PraximConfig::Config();
    // Without a configuration there is no format to choose, so the name is empty.
    return config ? DisplayName(config->NameDisplayFormat) : std::string();
}

std::string QuizPlayer::DisplayName(DisplayFormats format) const {
    // A player with a backend user is named by that user, before the anonymity and format checks
    // below apply.
    if (user) return user->DisplayName(format);
    // Whatever word the backend puts in a hidden colleague's names, the learner reads one of their own language.
    if (Anonymous && !IsBot && !IsSignedInLearner()) return Texts::Get("lbl_anonymous");
    // A format that a newer configuration names shows no name rather than failing the screen.
    if (format < DisplayFormats::FirstLast || format > DisplayFormats::Username) return {};
    // A temporary UserInfo lends its formatting to the three names held here.
    UserInfo names;
    names.FirstName = FirstName;
    names.LastName = LastName;
    names.Username = Username;
    return names.DisplayName(format);
}

// Compares ids, not objects, because the backend may send the learner again as a separate player,
// for instance in a list. Without a signed-in player, nobody matches.
bool QuizPlayer::IsSignedInLearner() const {
    const auto signedIn = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    return signedIn && signedIn->UserId == UserId;
}

void QuizPlayer::SetTotalScore(int value) {
    totalScore = value;
    const Levels& levels = Levels::Data();
    // The score is already stored at this point, but the level stays until a later call finds a
    // filled table.
    if (levels.empty()) return;
    const int reached = levels.GetLevel(value);
    if (reached == Level) return;
    // The level is set before the event, so listeners read the new one. It can also fall when the
    // score does.
    Level = reached;
    levelChanged.Invoke();
}

void QuizPlayer::SetDepartment(std::string value) {
    department = std::move(value);
    // Raised on each call, even with an unchanged department.
    playerUpdated.Invoke();
}

// Walks opponents, their records and the changes in each record, and passes on the bare amounts.
// Without a package, nothing is visited.
template <class F>
void QuizPlayer::ForEachAmount(F&& visit) const {
    if (!RankModifierPackage) return;
    for (const OpponentRankModifier& opponent : *RankModifierPackage) {
        for (const RecordModifier& record : opponent.RecordModifierList) {
            for (const RankModifier& modifier : record.RankModifierList) visit(modifier.Amount);
        }
    }
}

// A package that lists opponents without records counts as no results, whereas a record without
// any rank change still counts as one.
bool QuizPlayer::HasNewResults() const {
    return RankModifierPackage && std::ranges::any_of(*RankModifierPackage, [](const OpponentRankModifier& opponent) {
               return !opponent.RecordModifierList.empty();
           });
}

int QuizPlayer::PositiveRankModifiers() const {
    int sum = 0;
    ForEachAmount([&](int amount) {
        if (amount >= 0) sum += amount;
    });
    return sum;
}

// Gives the size of the losses as a positive number: amounts 2, -1 and 3 yield 1 here and 5 from
// PositiveRankModifiers.
int QuizPlayer::NegativeRankModifiers() const {
    int sum = 0;
    ForEachAmount([&](int amount) {
        if (amount < 0) sum -= amount;
    });
    return sum;
}

RankAndStars QuizPlayer::GetRankPrediction() const {
    RankAndStars prediction{rank, stars};
    if (!HasNewResults()) return prediction;
    // Gains take stars away one at a time, and going below 0 moves to the next better rank with 4
    // stars. From rank 5 with 1 star, a gain of 3 passes 0 stars, then rank 4 with 4, and ends at
    // rank 4 with 3.
    for (int step = PositiveRankModifiers(); step > 0; --step) {
        if (--prediction.Stars < 0) {
            --prediction.Rank;
            prediction.Stars = 4;
        }
    }
    // Losses run the other way after the gains: from rank 4 with 3 stars, a loss of 2 gives 4
    // stars, then rank 5 with 0.
    for (int step = NegativeRankModifiers(); step > 0; --step) {
        if (++prediction.Stars > 4) {
            ++prediction.Rank;
            prediction.Stars = 0;
        }
    }
    return prediction;
}

Promise QuizPlayer::UpdateRankModifiers() {
    // The first request fetches the changes, and a second one, sent only when there are records,
    // confirms them by id.
    return ClaimIssuerResults::Run(DebugLevel::Info)
        .Then(Detached([id = UserId](const std::vector<OpponentRankModifier>& claimed) {
            // The claim is the signed-in learner's, who may have changed meanwhile.
            const auto player = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
            // If somebody else has signed in meanwhile, the claim is dropped unconfirmed, so it is
            // not credited to the wrong player.
            if (!player || player->UserId != id) return Promise::Resolved();
            // Stored on the player found now, which need not be the object that started the
            // request. It replaces an earlier package.
            player->RankModifierPackage = claimed;
            std::string confirmed;
            for (const auto& opponent : claimed) {
                for (const auto& record : opponent.RecordModifierList) {
                    // Joins the record ids with commas, as in "12,15", with no comma before the
                    // first.
                    confirmed += (confirmed.empty() ? "" : ",") + std::to_string(record.RecordId);
                }
            }
            if (confirmed.empty()) return Promise::Resolved();
            // Taken in: the backend may count them now. A confirmation that is lost only shows them once more.
            return ClaimIssuerResults::Run(DebugLevel::Info, confirmed).WithoutValue();
        }))
        .Catch([](const Error& error) { ErrorHandler::Handle(Codes::btl_002, error); });
}

Promise QuizPlayer::ResolveRankModifiers() {
    // Compares the object itself, not the id, so a copy of the signed-in player shows nothing and
    // the promise resolves at once.
    if (!HasNewResults() || !QuizMaster::Exists() || QuizMaster::Instance().Player().get() != this) {
        return Promise::Resolved();
    }
    // The callback holds this promise too and resolves it when the display closes, so callers can
    // wait for that moment.
    Promise closed;
    AvatarVisualizer::Instance().Show(QuizMaster::Instance().Player(),
                                      {&AvatarVisualizer::Instance(), [closed] {
                                           // There may be no duel home page. If there is one, its
                                           // refresh is started but not awaited, so the promise
                                           // does not depend on how it ends.
                                           if (const auto home = DuelManager::Instance().DuelHomePage()) {
                                               home->UpdateSummary().Done();
                                           }
                                           closed.Resolve();
                                       }});
    return closed;
}

}  // namespace Praxim
