// The backend's answers, read into the type that each request promises, and the body of a refusal. The first byte
// chooses the request. An answer that does not fit may only be refused with `JsonException`.

#include "framework/Framework.h"
#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/backend/requests/LeaderboardRequests.h"
#include "framework/backend/requests/LoginRequests.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/requests/UserRequests.h"
#include "tests/fuzz/BackendAnswers.h"

using namespace Praxim;

namespace {

template <class TDef>
void Read(std::string_view body) {
    ReadAnswerOf<TDef>(body);
}

void ReadRefusal(std::string_view body) {
    ResponseHelper::Error refusal;
    ApiRequestUtility::Erased::ReadAnswer(body, Instance::Of(refusal));
    refusal.ToString();
}

constexpr AnswerReader Readers[]{
    &ReadRefusal,
    &Read<CreatePlaythroughRequest>,
    &Read<ModifyPlaythroughRequest>,
    &Read<LoginByPassword>,
    &Read<LoginRequestZentor>,
    &Read<LoginFlowEmailRequestCode>,
    &Read<UserSelfRequest>,
    &Read<UserPatchRequest>,
    &Read<UserPrefsGet>,
    &Read<RegisterUserWithEmailRequest>,
    &Read<ProductInfoRequest>,
    &Read<UserStateRequest>,
    &Read<ScheduleIdRequest>,
    &Read<RequestLeaderboardsAll>,
    &Read<RequestLeaderboardsExperience>,
    &Read<RequestLeaderboardsHighscore>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadWithOneOf(Readers, data, size);
    return 0;
}
