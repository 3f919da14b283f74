// The backend's answers, read into the type that each request promises, and the body of a refusal. The first byte
// chooses the request. An answer that does not fit may only be refused with `JsonException`.

#include "framework/Framework.h"
#include "framework/backend/api/ApiRequestUtility.h"
#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/backend/requests/LeaderboardRequests.h"
#include "framework/backend/requests/LoginRequests.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

using Reader = void (*)(std::string_view body);

template <class TDef>
void ReadAnswerOf(std::string_view body) {
    typename TDef::ResponseType response{};
    ApiRequestUtility::Erased::ReadAnswer(body, Instance::Of(response));
}

void ReadRefusal(std::string_view body) {
    ResponseHelper::Error refusal;
    ApiRequestUtility::Erased::ReadAnswer(body, Instance::Of(refusal));
    refusal.ToString();
}

constexpr Reader Readers[]{
    &ReadRefusal,
    &ReadAnswerOf<CreatePlaythroughRequest>,
    &ReadAnswerOf<ModifyPlaythroughRequest>,
    &ReadAnswerOf<LoginByPassword>,
    &ReadAnswerOf<LoginRequestZentor>,
    &ReadAnswerOf<LoginFlowEmailRequestCode>,
    &ReadAnswerOf<UserSelfRequest>,
    &ReadAnswerOf<UserPatchRequest>,
    &ReadAnswerOf<UserPrefsGet>,
    &ReadAnswerOf<RegisterUserWithEmailRequest>,
    &ReadAnswerOf<ProductInfoRequest>,
    &ReadAnswerOf<UserStateRequest>,
    &ReadAnswerOf<ScheduleIdRequest>,
    &ReadAnswerOf<RequestLeaderboardsAll>,
    &ReadAnswerOf<RequestLeaderboardsExperience>,
    &ReadAnswerOf<RequestLeaderboardsHighscore>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const Reader read = Readers[input.Byte() % std::size(Readers)];
    try {
        read(input.Rest());
    } catch (const JsonException&) {
    }
    return 0;
}
