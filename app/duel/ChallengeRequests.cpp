/*
 * Builds and sends the duel feature's REST calls. Each request definition's Describe ties its
 * members to a path, a verb and the place its values travel: query, path segment or JSON body. The
 * matching Run fills a definition and passes it to Answer, which sends it through Send and unwraps
 * the typed response. Ids of the player and the module mostly come from ChallengeIds getters, so a
 * Run sets only what varies by call. No state is kept between calls, and no rejection is caught
 * here, so callers must handle failures.
 */
#include "app/duel/ChallengeRequests.h"

#include "app/duel/DuelCache.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "framework/backend/api/API.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

constexpr int TimeoutSeconds = 15;

/// Sends to the duel base address, or the backend's own when the scene names none.
template <class TDef>
ApiPromise<TDef> Send(TDef definition, DebugLevel traceLevel) {
    // An empty string stands both for no cache in the scene and for a cache with no address, so
    // the next line treats the two alike. Exists must be asked before Instance.
    auto baseUrl = DuelCache::Exists() ? DuelCache::Instance().BaseUrl.Value() : std::string();
    ApiWebRequestFactory factory(baseUrl.empty() ? API::Url() : std::move(baseUrl));
    factory.TraceLevel = traceLevel;
    // This factory is new for each request, so it has to take over the shared factory's default
    // headers. Reading them at every send means that a later change to them reaches the next
    // request.
    factory.DefaultHeaders = API::GetRequestFactory().DefaultHeaders;
    return ApiRequestUtility::Request(factory, std::move(definition), TimeoutSeconds);
}

// Unwraps the response to the ResponseType that the definition names, so each Run returns plain
// data. A rejection skips this step and reaches the caller.
template <class TDef>
auto Answer(TDef definition, DebugLevel traceLevel) {
    return Send(std::move(definition), traceLevel)
        .Then([](const ApiRequestResponse<typename TDef::ResponseType>& answer) { return answer.Response; });
}

// Every definition here takes its route from this helper, so they all share one token requirement.
// Changing it changes every duel request.
ApiRequestPathAttribute Path(const char* path, HttpMethod method) {
    return ApiRequestPathAttribute(path, method, TokenRequirement::AccessAndApi);
}

}  // namespace

// Gives 0 when there is no QuizMaster or it has no player. A request built at that moment still
// goes out, with 0 as the player's id.
int ChallengeIds::PlayerId() {
    return QuizMaster::Exists() && QuizMaster::Instance().Player() ? QuizMaster::Instance().Player()->UserId : 0;
}

int ChallengeIds::ProductId() {
    return App::Info::ProductId();
}

int ChallengeIds::ScheduleId() {
    return App::Info::ScheduleId();
}

int ChallengeIds::CompanyId() {
    return App::Info::CompanyId();
}

void ChallengeAcknowledgement::Describe(TypeBuilder<ChallengeAcknowledgement>& type) {
    type.Field("Id", &ChallengeAcknowledgement::Id, Json::Name{"id"});
}

void CreateRecordRequestDefinition::Describe(TypeBuilder<CreateRecordRequestDefinition>& type) {
    using Self = CreateRecordRequestDefinition;
    // All members travel in the JSON body, under names that can differ from the member's:
    // ProductId is sent as "product".
    type.Annotate(Path("/challenges", HttpMethod::Post))
        .Field("IssuerId", &Self::IssuerId, Json::Name{"issuer_id"})
        .Field("Questions", &Self::Questions, Json::Name{"questions"})
        .Field("RecipientId", &Self::RecipientId, Json::Name{"recipient_id"})
        .Field("Scenario", &Self::Scenario, Json::Name{"scenario"})
        .Field("ProductId", &Self::ProductId, Json::Name{"product"})
        .Field("ScheduleId", &Self::ScheduleId, Json::Name{"schedule_id"})
        .Field("Key", &Self::Key, Json::Name{"key"});
}

// Goes through RunForId so that both send the same body; only the id in the answer is dropped.
Promise CreateRecordRequest::Run(const DuelRecord& record, DebugLevel traceLevel) {
    return RunForId(record, traceLevel).WithoutValue();
}

PromiseOf<int> CreateRecordRequest::RunForId(const DuelRecord& record, DebugLevel traceLevel) {
    CreateRecordRequestDefinition definition;
    definition.IssuerId = record.IssuerId;
    definition.Questions = record.Questions;
    // A recipient of 0 or below leaves the optional unset, so that "no opponent named" is not
    // mistaken for a player with id 0.
    if (record.RecipientId > 0) definition.RecipientId = record.RecipientId;
    definition.Scenario = record.ScenarioToken;
    // The module and schedule are those the app runs now, not values read from the record.
    definition.ProductId = ChallengeIds::ProductId();
    definition.ScheduleId = ChallengeIds::ScheduleId();
    // An empty key counts as no key, and the optional then stays unset.
    if (!record.Key.empty()) definition.Key = record.Key;
    return Answer(std::move(definition), traceLevel).Then([](const ChallengeAcknowledgement& answer) {
        return answer.Id;
    });
}

void RecordsRequestDefinition::Describe(TypeBuilder<RecordsRequestDefinition>& type) {
    using Self = RecordsRequestDefinition;
    // Property binds a getter and Field a data member. Run therefore sets only OpponentId here,
    // and the other three values are read through ChallengeIds.
    type.Annotate(Path("/challenges", HttpMethod::Get))
        .Property("ProductId", &Self::ProductId, UrlParameterAttribute{"product"})
        .Property("PlayerId", &Self::PlayerId, UrlParameterAttribute{"playerId"})
        .Field("OpponentId", &Self::OpponentId, UrlParameterAttribute{"opponentId"})
        .Property("ScheduleId", &Self::ScheduleId, UrlParameterAttribute{"scheduleId"});
}

PromiseOf<std::vector<std::shared_ptr<DuelRecord>>> GetRecordsRequest::Run(const std::shared_ptr<DuelPairing>& pairing,
                                                                           DebugLevel traceLevel) {
    using Records = std::vector<std::shared_ptr<DuelRecord>>;
    // The pairing must not be null. An empty list reads as "not loaded", so a pairing that has no
    // records asks the backend each time. The answer is not stored in the pairing here; that is
    // left to the caller.
    if (!pairing->Records.empty()) return PromiseOf<Records>::Resolved(pairing->Records);
    RecordsRequestDefinition definition;
    // The loaded player's id wins, and the pairing's own OpponentId serves until a player is
    // loaded. With OpponentId 42 and no player, the request asks for 42.
    const auto opponent = pairing->OpponentPlayer();
    definition.OpponentId = opponent ? opponent->UserId : pairing->OpponentId;
    return Answer(std::move(definition), traceLevel);
}

void GetRandomRecordDefinition::Describe(TypeBuilder<GetRandomRecordDefinition>& type) {
    using Self = GetRandomRecordDefinition;
    // A PATCH whose values all go in the query; the definition has getters only, so Run passes it
    // on as constructed.
    type.Annotate(Path("/challenges/pickChallenge", HttpMethod::Patch))
        .Property("UserId", &Self::UserId, UrlParameterAttribute{"userId"})
        .Property("Product", &Self::Product, UrlParameterAttribute{"product"})
        .Property("ScheduleId", &Self::ScheduleId, UrlParameterAttribute{"scheduleId"});
}

PromiseOf<RandomContainer> GetRandomRecordRequest::Run(DebugLevel traceLevel) {
    return Answer(GetRandomRecordDefinition(), traceLevel);
}

void DuelRecordRequest::Describe(TypeBuilder<DuelRecordRequest>& type) {
    // The name in braces must match the segment attribute's name, as that is how the id finds its
    // place: record 7 gives /challenges/7.
    type.Annotate(Path("/challenges/{RecordId}", HttpMethod::Get))
        .Field("RecordId", &DuelRecordRequest::RecordId, UrlSegmentParameterAttribute{"RecordId"});
}

PromiseOf<std::shared_ptr<DuelRecord>> GetRecordDetailsRequest::Run(int id, DebugLevel traceLevel) {
    DuelRecordRequest definition;
    definition.RecordId = id;
    return Answer(std::move(definition), traceLevel);
}

void PatchRecordDefinition::Describe(TypeBuilder<PatchRecordDefinition>& type) {
    using Self = PatchRecordDefinition;
    // The ids go in the query and only Questions goes in the JSON body, so the attribute on each
    // member decides where it ends up.
    type.Annotate(Path("/challenges/resolve", HttpMethod::Patch))
        .Property("RecipientId", &Self::RecipientId, UrlParameterAttribute{"recipientId"})
        .Field("RecordId", &Self::RecordId, UrlParameterAttribute{"recordId"})
        .Property("ScheduleId", &Self::ScheduleId, UrlParameterAttribute{"scheduleId"})
        .Field("Questions", &Self::Questions, Json::Name{"questions"});
}

PromiseOf<DuelSummaryPatchRecordChanges> PatchRecordRequest::Run(const DuelRecord& record, DebugLevel traceLevel) {
    PatchRecordDefinition definition;
    definition.RecordId = record.Id;
    // Filters by the same player id that RecipientId() sends, so the questions and the recipient
    // in one request belong to the same player.
    definition.Questions = record.GetQuestionsForUser(ChallengeIds::PlayerId());
    return Answer(std::move(definition), traceLevel);
}

void ClaimRankModifiersDefinition::Describe(TypeBuilder<ClaimRankModifiersDefinition>& type) {
    using Self = ClaimRankModifiersDefinition;
    type.Annotate(Path("/challenges/claimIssuerResults", HttpMethod::Delete))
        .Property("UserId", &Self::UserId, UrlParameterAttribute{"userId"})
        .Property("ProductId", &Self::ProductId, UrlParameterAttribute{"product"})
        .Property("ScheduleId", &Self::ScheduleId, UrlParameterAttribute{"scheduleId"})
        .Field("Confirm", &Self::Confirm, UrlParameterAttribute{"confirm"});
}

PromiseOf<std::vector<OpponentRankModifier>> ClaimIssuerResults::Run(DebugLevel, std::optional<std::string> confirm) {
    ClaimRankModifiersDefinition definition;
    // With no value this claims without confirming anything. Once the changes are taken in, a
    // later call can name their records, for example "12,15".
    definition.Confirm = std::move(confirm);
    return Answer(std::move(definition), DebugLevel::Info);
}

void ColleaguesRequestDefinition::Describe(TypeBuilder<ColleaguesRequestDefinition>& type) {
    using Self = ColleaguesRequestDefinition;
    // The member called ProductId is sent as "companyId", and its getter reads the company's id,
    // not the module's.
    type.Annotate(Path("/challenges/users/colleagues", HttpMethod::Get))
        .Property("UserId", &Self::UserId, UrlParameterAttribute{"userId"})
        .Property("ProductId", &Self::ProductId, UrlParameterAttribute{"companyId"})
        .Field("PageNumber", &Self::PageNumber, UrlParameterAttribute{"pageNumber"})
        .Field("PageSize", &Self::PageSize, UrlParameterAttribute{"pageSize"});
}

PromiseOf<PaginatedList<QuizPlayer>> ColleaguesRequest::Run(int pageNumber, int pageSize, DebugLevel traceLevel) {
    ColleaguesRequestDefinition definition;
    definition.PageNumber = pageNumber;
    definition.PageSize = pageSize;
    // The backend gives the page as a plain list, with no paging record: the list is known to end at an empty page.
    return Answer(std::move(definition), traceLevel).Then([](const std::vector<QuizPlayer>& players) {
        // Only the players are filled in. The paging details keep their defaults, so a caller must
        // not read the end of the list from them.
        PaginatedList<QuizPlayer> page;
        page.assign(players.begin(), players.end());
        return page;
    });
}

void GetBotsDefinition::Describe(TypeBuilder<GetBotsDefinition>& type) {
    type.Annotate(Path("/challenges/bots", HttpMethod::Get));
}

PromiseOf<std::vector<QuizPlayer>> GetBotsRequest::Run(DebugLevel traceLevel) {
    return Answer(GetBotsDefinition(), traceLevel);
}

void GetBotDefinition::Describe(TypeBuilder<GetBotDefinition>& type) {
    type.Annotate(Path("/challenges/bots/{BotId}", HttpMethod::Get))
        .Field("BotId", &GetBotDefinition::BotId, UrlSegmentParameterAttribute{"BotId"});
}

PromiseOf<QuizPlayer> GetBotRequest::Run(int id, DebugLevel traceLevel) {
    GetBotDefinition definition;
    definition.BotId = id;
    return Answer(std::move(definition), traceLevel);
}

void GetSummaryDefinition::Describe(TypeBuilder<GetSummaryDefinition>& type) {
    using Self = GetSummaryDefinition;
    type.Annotate(Path("/challenges/summary", HttpMethod::Get))
        .Property("UserId", &Self::UserId, UrlParameterAttribute{"userId"})
        .Property("ProductId", &Self::ProductId, UrlParameterAttribute{"product"})
        .Property("ScheduleId", &Self::ScheduleId, UrlParameterAttribute{"scheduleId"});
}

PromiseOf<std::shared_ptr<DuelSummary>> GetSummaryRequest::Run(DebugLevel traceLevel) {
    return Answer(GetSummaryDefinition(), traceLevel);
}

void GetUserSubsetDefinition::Describe(TypeBuilder<GetUserSubsetDefinition>& type) {
    // The segment is lower case here, unlike the member Id; the attribute's name has to follow the
    // path, not the member.
    type.Annotate(Path("/challenges/users/{id}", HttpMethod::Get))
        .Field("Id", &GetUserSubsetDefinition::Id, UrlSegmentParameterAttribute{"id"});
}

PromiseOf<QuizPlayer> GetUserSubsetRequest::Run(int id, DebugLevel traceLevel) {
    GetUserSubsetDefinition definition;
    definition.Id = id;
    return Answer(std::move(definition), traceLevel);
}

void GetUsersSubsetDefinition::Describe(TypeBuilder<GetUsersSubsetDefinition>& type) {
    type.Annotate(Path("/challenges/users", HttpMethod::Get))
        .Field("Ids", &GetUsersSubsetDefinition::Ids, UrlParameterAttribute{"ids"});
}

void GetUsersSubsetDefinition::SetIds(const std::vector<std::shared_ptr<DuelPairing>>& pairings) {
    // Starts afresh, so a second call replaces the earlier ids instead of adding to them.
    Ids.clear();
    for (const auto& pairing : pairings) {
        if (!pairing || pairing->OpponentId <= 0) continue;
        // Tests the text built so far and not the position, so skipped pairings leave no stray
        // comma. Opponents 0, 5, a null pairing and 9 give "5,9". Repeated ids are kept.
        if (!Ids.empty()) Ids += ',';
        Ids += std::to_string(pairing->OpponentId);
    }
}

PromiseOf<std::vector<QuizPlayer>> GetUsersSubsetRequest::Run(const std::vector<std::shared_ptr<DuelPairing>>& ids,
                                                              DebugLevel traceLevel) {
    // Saves a round trip when there is nobody to look up.
    if (ids.empty()) return PromiseOf<std::vector<QuizPlayer>>::Resolved({});
    GetUsersSubsetDefinition definition;
    definition.SetIds(ids);
    return Answer(std::move(definition), traceLevel);
}

void DuelUserSearchRequest::Describe(TypeBuilder<DuelUserSearchRequest>& type) {
    using Self = DuelUserSearchRequest;
    type.Annotate(Path("/challenges/users/find", HttpMethod::Get))
        .Field("Pattern", &Self::Pattern, UrlParameterAttribute{"pattern"})
        .Property("CompanyId", &Self::CompanyId, UrlParameterAttribute{"companyId"})
        .Property("Criteria", &Self::Criteria, UrlParameterAttribute{"criteria"});
}

std::string DuelUserSearchRequest::Criteria() const {
    const auto& config = PraximConfig::Config();
    // Without a config the search falls back to user names. Both two-name formats search both
    // fields, since their order matters only for display, and a format not listed is treated as
    // Username.
    switch (config ? config->NameDisplayFormat : DisplayFormats::Username) {
        case DisplayFormats::FirstLast:
        case DisplayFormats::LastFirst: return "fl";
        case DisplayFormats::FirstOnly: return "f";
        case DisplayFormats::LastOnly: return "l";
        default: return "u";
    }
}

PromiseOf<std::vector<QuizPlayer>> UserPatternSearchRequest::Run(std::string searchPattern, DebugLevel traceLevel) {
    DuelUserSearchRequest definition;
    // The pattern is sent as the caller gave it, with no trimming or minimum length applied here.
    definition.Pattern = std::move(searchPattern);
    return Answer(std::move(definition), traceLevel);
}

}  // namespace Praxim
