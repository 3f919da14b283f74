// The backend's answers about duels, read into the type that each duel request promises, then worked on as the duel
// pages work on them: scores summed, states worked out, pairings looked up and summaries updated. The first byte
// chooses the request. An answer that does not fit may only be refused with `JsonException`; one that fits never
// makes the pages' arithmetic fail.

#include "app/Application.h"
#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelRecords.h"
#include "tests/fuzz/BackendAnswers.h"

using namespace Praxim;

namespace {

void WorkOn(DuelRecord& record) {
    record.PlayerScore();
    record.OpponentScore();
    record.GetScoreForRole(DuelRecord::Roles::Recipient);
    record.UpdateState();
    record.StateLabel(true);
    record.GetQuestionsForUser(record.IssuerId);
}

void WorkOn(DuelPairing& pairing) {
    pairing.GetStatus();
    pairing.ToString();
    pairing.HasUnresolvedRecords();
    for (const auto& record : pairing.Records)
        if (record) WorkOn(*record);
}

void ReadRecord(std::string_view body) {
    if (const auto record = ReadAnswerOf<DuelRecordRequest>(body)) WorkOn(*record);
}

void ReadRecords(std::string_view body) {
    for (const auto& record : ReadAnswerOf<RecordsRequestDefinition>(body))
        if (record) WorkOn(*record);
}

void ReadRandomRecord(std::string_view body) {
    const RandomContainer random = ReadAnswerOf<GetRandomRecordDefinition>(body);
    if (random.Record) WorkOn(*random.Record);
}

void ReadSummaryAndChanges(std::string_view body) {
    // The summary and a resolved duel's changes to it, one after the other in the same answer.
    const size_t cut = body.find('\n');
    const auto summary = ReadAnswerOf<GetSummaryDefinition>(body.substr(0, cut));
    if (!summary) return;
    for (const auto& pairing : summary->Pairings)
        if (pairing) WorkOn(*pairing);
    summary->ToString();
    if (cut == std::string_view::npos) return;
    const DuelSummaryPatchRecordChanges changes = ReadAnswerOf<PatchRecordDefinition>(body.substr(cut + 1));
    changes.ToString();
    // Changes without a pairing are refused, which the result page's promise takes as a failed resolution.
    if (!changes.Pairing) return;
    WorkOn(*changes.Pairing);
    summary->GetPairingWithOpponent(changes.Pairing->OpponentId);
    summary->UpdateSummary(changes);
    summary->ToString();
}

void ReadRankModifiers(std::string_view body) {
    ReadAnswerOf<ClaimRankModifiersDefinition>(body);
}

void ReadPlayers(std::string_view body) {
    ReadAnswerOf<ColleaguesRequestDefinition>(body);
}

constexpr AnswerReader Readers[]{
    &ReadRecord, &ReadRecords, &ReadRandomRecord, &ReadSummaryAndChanges, &ReadRankModifiers, &ReadPlayers,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterApplication);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadWithOneOf(Readers, data, size);
    return 0;
}
