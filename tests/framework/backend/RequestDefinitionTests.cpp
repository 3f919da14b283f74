/*
 * Checks how request definitions turn their declared fields into an address and a JSON body,
 * without sending anything. Small request types declare a valid path, no path and a clashing
 * parameter, while the framework's own requests show the real formats. Fields bound to the address
 * are encoded into it and left out of the body. Faulty declarations and missing path values end in
 * exceptions instead of a wrong address.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/backend/api/SerializationUtils.h"
#include "framework/backend/api/UrlUtils.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/backend/requests/LeaderboardRequests.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/foundation/serialization/JsonConverter.h"

namespace Praxim {
namespace {

// Binds one field to a path segment and one to the query. Both are optional, so a test can leave
// them unset. The path is declared without a leading slash, which the finished address has.
struct Schedule : ApiRequestDefinitionOf<Schedule, ResponseHelper::Default> {
    static void Describe(TypeBuilder<Schedule>& type) {
        type.Annotate(ApiRequestPathAttribute("schedules/s{id}.json", HttpMethod::Post, TokenRequirement::None))
            .Field("Id", &Schedule::Id, UrlSegmentParameterAttribute{"id"})
            .Field("Full", &Schedule::Full, UrlParameterAttribute{"full"});
    }
    std::optional<std::string> Id;
    std::optional<bool> Full;
};

// Declares no path, so constructing it throws.
struct Pathless : ApiRequestDefinitionOf<Pathless, ResponseHelper::Default> {
    static void Describe(TypeBuilder<Pathless>&) {}
};

// Gives two fields the same query name, which makes the address ambiguous and the constructor
// throw.
struct Ambiguous : ApiRequestDefinitionOf<Ambiguous, ResponseHelper::Default> {
    static void Describe(TypeBuilder<Ambiguous>& type) {
        type.Annotate(ApiRequestPathAttribute("/a", HttpMethod::Get, TokenRequirement::None))
            .Field("First", &Ambiguous::First, UrlParameterAttribute{"n"})
            .Field("Second", &Ambiguous::Second, UrlParameterAttribute{"n"});
    }
    int First = 0, Second = 0;
};

// Parsing and printing again removes differences in whitespace, so the tests compare content and
// field order.
std::string CompactBody(const ApiRequestDefinition& request) {
    return JsonValue::Parse(request.GetRequestBody()).ToString();
}

TEST(RequestDefinition, ParametersFillTheAddressEncodedAndStayOutOfTheBody) {
    Schedule schedule;
    // The slash and question mark become %2F and %3F, so the value stays inside its segment and
    // cannot start a query. The dots may stay, because "s" and ".json" surround them.
    schedule.Id = "../7?x";
    schedule.Full = true;
    EXPECT_EQ(schedule.GetPopulatedRequestUrl(), "/schedules/s..%2F7%3Fx.json?full=True");
    EXPECT_EQ(schedule.GetRequestBody(), "{}");

    RequestLeaderboardsHighscore board;
    // An unset scenario is left out, while scope and length are sent with their defaults.
    EXPECT_EQ(board.GetPopulatedRequestUrl(), "/leaderboards/high_score?scope=company&length=0");
    // Encoding "&" and "=" keeps this text one value. Unencoded, it would add a second length
    // parameter.
    board.Scenario = "a b&length=1";
    board.Scope = LeaderboardScope::Region;
    board.Limit = 10;
    EXPECT_EQ(board.GetPopulatedRequestUrl(),
              "/leaderboards/high_score?scenario=a%20b%26length%3D1&scope=region&length=10");
}

TEST(RequestDefinition, ASegmentWithoutAValueNeverMakesAnotherRoute) {
    EXPECT_THROW(Schedule().GetPopulatedRequestUrl(), MissingRequiredUrlParameterException);
    // An empty segment or a dot segment can be dropped or resolved when an address is normalized,
    // and the request would then reach a different route, such as the parent path.
    for (const char* id : {"", ".", ".."}) {
        PatchUserRequest patch;
        patch.UserId = id;
        EXPECT_THROW(patch.GetPopulatedRequestUrl(), MissingRequiredUrlParameterException) << id;
    }
}

TEST(RequestDefinition, BadDeclarationsFail) {
    EXPECT_THROW(Pathless(), MissingAttributeException);
    // Tried twice because the error must come back on a later construction, not just when the type
    // is first described.
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THROW(Ambiguous(), DuplicatedUrlParamMember);
    // These cover an empty path, a trailing slash, an empty segment in the middle, and braces that
    // are unclosed or reversed.
    for (const char* path : {"/", "/users/me/", "/users//me", "/a/{b", "/a/}b{"}) {
        EXPECT_THROW(UrlUtils::UrlSegmentParamSplit(path), ArgumentException) << path;
    }
    // Nested or unmatched braces are refused as soon as the attribute is built, before any request
    // type uses it.
    for (const char* path : {"/a/{{b}}", "/a/b}"}) {
        EXPECT_THROW(ApiRequestPathAttribute(path, HttpMethod::Get, TokenRequirement::None),
                     ArgumentOutOfRangeException);
    }
}

TEST(RequestDefinition, BodiesAreWhatTheBackendTakes) {
    LoginBySmsCode login;
    login.CountryCode = "47";
    login.PhoneNumber = "555";
    login.Code = "12";
    // The grant_type comes from the request itself, as the caller sets just the other three
    // values.
    EXPECT_EQ(CompactBody(login),
              R"({"grant_type":"verification","country_code":"47","phone_number":"555","code":"12"})");

    PatchUserRequest patch;
    patch.UserId = "4";
    // The user id belongs to the address and is absent here. Unset texts are sent as null rather
    // than left out.
    EXPECT_EQ(CompactBody(patch),
              R"({"anonymous":false,"username":null,"password":null,"password_confirmation":null})");

    PlaythroughData record(42, PlaythroughData::LifetimeState::Stopped);
    // The id 42 is not part of the body, and a record without scores sends null instead of an
    // empty list.
    EXPECT_EQ(CompactBody(ModifyPlaythroughRequest(record)), R"({"playthrough":{"state":"stopped","scores":null}})");
    record.Scores = {{.Token = "score", .AffectsHighScore = true, .Max = 100, .Total = 80}};
    EXPECT_EQ(CompactBody(ModifyPlaythroughRequest(record)),
              R"({"playthrough":{"state":"stopped","scores":[{"token":"score","affects_high_score":true,)"
              R"("affects_percentage":false,"affects_none":false,"max":100,"total":80,"sub_values":{}}]}})");
    // A default record names no playthrough to modify, so the request refuses it on construction.
    EXPECT_THROW(ModifyPlaythroughRequest{PlaythroughData()}, ArgumentOutOfRangeException);
}

TEST(SerializationUtils, TurnsSnakeCaseIntoCamelCase) {
    EXPECT_EQ(SerializationUtils::FromSnakeCaseToCamelCase("user_id", false), "userId");
    EXPECT_EQ(SerializationUtils::FromSnakeCaseToCamelCase("user_id", true), "UserId");
    // Leading underscores are dropped and the next letter is still raised, even though false asks
    // for a lower-case start.
    EXPECT_EQ(SerializationUtils::FromSnakeCaseToCamelCase("__id", false), "Id");
}

}  // namespace
}  // namespace Praxim
