#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/duel/DuelRecords.h"
#include "app/shell/players/QuizPlayer.h"
#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

// The backend's challenge resources, one request each. Every `Run` sends for whoever is signed in, to the duel cache's
// base address, with a time-out of 15 seconds, and rejects with the REST client's error; none retries.

/// Ids of the signed-in player and the module, read as a request is built.
struct ChallengeIds {
    static int PlayerId();
    static int ProductId();
    static int ScheduleId();
    static int CompanyId();
};

/// An answer with no value that matters.
struct ChallengeAcknowledgement {
    static void Describe(TypeBuilder<ChallengeAcknowledgement>& type);
    int Id = 0;
};

struct CreateRecordRequestDefinition : ApiRequestDefinitionOf<CreateRecordRequestDefinition, ChallengeAcknowledgement> {
    static void Describe(TypeBuilder<CreateRecordRequestDefinition>& type);
    int IssuerId = 0;
    std::vector<DuelQuestion> Questions;
    std::optional<int> RecipientId;
    std::string Scenario;
    int ProductId = 0;
    int ScheduleId = 0;
    /// The record's key, which a backend that does not know it ignores.
    std::optional<std::string> Key;
};

struct CreateRecordRequest {
    static Promise Run(const DuelRecord& record, DebugLevel traceLevel);
    /// As `Run`, with the id that the backend gave the duel.
    static PromiseOf<int> RunForId(const DuelRecord& record, DebugLevel traceLevel);
};

struct RecordsRequestDefinition
    : ApiRequestDefinitionOf<RecordsRequestDefinition, std::vector<std::shared_ptr<DuelRecord>>> {
    static void Describe(TypeBuilder<RecordsRequestDefinition>& type);
    int ProductId() const { return ChallengeIds::ProductId(); }
    int PlayerId() const { return ChallengeIds::PlayerId(); }
    int OpponentId = 0;
    int ScheduleId() const { return ChallengeIds::ScheduleId(); }
};

struct GetRecordsRequest {
    /// Answers from memory, with the same list, when the pairing's records are loaded.
    static PromiseOf<std::vector<std::shared_ptr<DuelRecord>>> Run(const std::shared_ptr<DuelPairing>& pairing,
                                                                   DebugLevel traceLevel);
};

struct GetRandomRecordDefinition : ApiRequestDefinitionOf<GetRandomRecordDefinition, RandomContainer> {
    static void Describe(TypeBuilder<GetRandomRecordDefinition>& type);
    int UserId() const { return ChallengeIds::PlayerId(); }
    int Product() const { return ChallengeIds::ProductId(); }
    int ScheduleId() const { return ChallengeIds::ScheduleId(); }
};

struct GetRandomRecordRequest {
    static PromiseOf<RandomContainer> Run(DebugLevel traceLevel);
};

struct DuelRecordRequest : ApiRequestDefinitionOf<DuelRecordRequest, std::shared_ptr<DuelRecord>> {
    static void Describe(TypeBuilder<DuelRecordRequest>& type);
    int RecordId = 0;
};

struct GetRecordDetailsRequest {
    static PromiseOf<std::shared_ptr<DuelRecord>> Run(int id, DebugLevel traceLevel);
};

struct PatchRecordDefinition : ApiRequestDefinitionOf<PatchRecordDefinition, DuelSummaryPatchRecordChanges> {
    static void Describe(TypeBuilder<PatchRecordDefinition>& type);
    int RecipientId() const { return ChallengeIds::PlayerId(); }
    int RecordId = 0;
    int ScheduleId() const { return ChallengeIds::ScheduleId(); }
    /// The recipient's own questions only.
    std::vector<DuelQuestion> Questions;
};

struct PatchRecordRequest {
    static PromiseOf<DuelSummaryPatchRecordChanges> Run(const DuelRecord& record, DebugLevel traceLevel);
};

struct ClaimRankModifiersDefinition
    : ApiRequestDefinitionOf<ClaimRankModifiersDefinition, std::vector<OpponentRankModifier>> {
    static void Describe(TypeBuilder<ClaimRankModifiersDefinition>& type);
    int UserId() const { return ChallengeIds::PlayerId(); }
    int ProductId() const { return ChallengeIds::ProductId(); }
    int ScheduleId() const { return ChallengeIds::ScheduleId(); }
    /// Records whose changes the player has taken in, with commas between them. The backend answers the others
    /// until they are named here, so that a claim whose answer is lost loses nothing.
    std::optional<std::string> Confirm;
};

struct ClaimIssuerResults {
    /// Always logs its address.
    static PromiseOf<std::vector<OpponentRankModifier>> Run(DebugLevel traceLevel,
                                                            std::optional<std::string> confirm = std::nullopt);
};

struct ColleaguesRequestDefinition : ApiRequestDefinitionOf<ColleaguesRequestDefinition, std::vector<QuizPlayer>> {
    static void Describe(TypeBuilder<ColleaguesRequestDefinition>& type);
    int UserId() const { return ChallengeIds::PlayerId(); }
    int ProductId() const { return ChallengeIds::CompanyId(); }
    int PageNumber = 1;
    int PageSize = 20;
};

struct ColleaguesRequest {
    static PromiseOf<PaginatedList<QuizPlayer>> Run(int pageNumber, int pageSize, DebugLevel traceLevel);
};

struct GetBotsDefinition : ApiRequestDefinitionOf<GetBotsDefinition, std::vector<QuizPlayer>> {
    static void Describe(TypeBuilder<GetBotsDefinition>& type);
};

struct GetBotsRequest {
    static PromiseOf<std::vector<QuizPlayer>> Run(DebugLevel traceLevel);
};

struct GetBotDefinition : ApiRequestDefinitionOf<GetBotDefinition, QuizPlayer> {
    static void Describe(TypeBuilder<GetBotDefinition>& type);
    int BotId = 0;
};

struct GetBotRequest {
    static PromiseOf<QuizPlayer> Run(int id, DebugLevel traceLevel);
};

struct GetSummaryDefinition : ApiRequestDefinitionOf<GetSummaryDefinition, std::shared_ptr<DuelSummary>> {
    static void Describe(TypeBuilder<GetSummaryDefinition>& type);
    int UserId() const { return ChallengeIds::PlayerId(); }
    int ProductId() const { return ChallengeIds::ProductId(); }
    int ScheduleId() const { return ChallengeIds::ScheduleId(); }
};

struct GetSummaryRequest {
    static PromiseOf<std::shared_ptr<DuelSummary>> Run(DebugLevel traceLevel);
};

struct GetUserSubsetDefinition : ApiRequestDefinitionOf<GetUserSubsetDefinition, QuizPlayer> {
    static void Describe(TypeBuilder<GetUserSubsetDefinition>& type);
    int Id = 0;
};

struct GetUserSubsetRequest {
    static PromiseOf<QuizPlayer> Run(int id, DebugLevel traceLevel);
};

struct GetUsersSubsetDefinition : ApiRequestDefinitionOf<GetUsersSubsetDefinition, std::vector<QuizPlayer>> {
    static void Describe(TypeBuilder<GetUsersSubsetDefinition>& type);
    /// The opponents above 0, in order, with commas between them.
    void SetIds(const std::vector<std::shared_ptr<DuelPairing>>& pairings);
    std::string Ids;
};

struct GetUsersSubsetRequest {
    /// Answers an empty list at once for no pairings.
    static PromiseOf<std::vector<QuizPlayer>> Run(const std::vector<std::shared_ptr<DuelPairing>>& ids,
                                                  DebugLevel traceLevel);
};

struct DuelUserSearchRequest : ApiRequestDefinitionOf<DuelUserSearchRequest, std::vector<QuizPlayer>> {
    static void Describe(TypeBuilder<DuelUserSearchRequest>& type);
    /// The name fields to search, by the project's name format.
    std::string Criteria() const;
    std::string Pattern;
    int CompanyId() const { return ChallengeIds::CompanyId(); }
};

struct UserPatternSearchRequest {
    static PromiseOf<std::vector<QuizPlayer>> Run(std::string searchPattern, DebugLevel traceLevel);
};

}  // namespace Praxim
