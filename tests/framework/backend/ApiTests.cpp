/*
 * Drives typed requests through the API layer and checks how each promise ends: with a parsed
 * response, a refusal before anything is sent, or a failure after an answer, an outage or a
 * timeout. Most tests talk to the fixture's server and share API's token and User's access token,
 * so the order of calls within a test decides which refusal is met. Tests that need odd answers
 * start a TestWebServer and pass their own factory to ApiRequestUtility, which leaves API's shared
 * address alone. The final test runs without the backend fixture and takes address and token from
 * resource files it writes.
 */
#include "engine/net/WebRequest.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "tests/framework/backend/BackendTest.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::Not;

using ApiTest = BackendTest;

// User::Initialize has to come before the user requests: without an access token they are rejected
// unsent.
TEST_F(ApiTest, ReadsTheProductAndSignsInByPassword) {
    const auto promise = API::Request(ProductInfoRequest(), 15);
    EXPECT_EQ(promise.Name(), "ProductInfoRequest");
    const ProductInfo info = Await(promise);
    EXPECT_EQ(Require(info.Company).NameKey, "sample");
    EXPECT_THAT(info.Company->PrivacyPolicies.at(0).HtmlUri, testing::EndsWith("/privacy"));
    EXPECT_TRUE(Require(info.Product).IsPlayable);
    EXPECT_EQ(info.Scenarios.at(0).Token, "first-day");

    LoginByPassword login;
    login.Username = "robin";
    login.Password = "safety-first";
    const std::string token = Await(API::Request(login, 15)).Response.AccessToken;
    EXPECT_EQ(Await(User::Initialize(token))->DisplayName(DisplayFormats::LastFirst), "Berg, Robin");
    EXPECT_GT(Require(Await(API::Request(ScheduleIdRequest(), 15)).Response.Shedule).Id, 0);

    // Only the position is set in the patch. Comparing the department with the one read at sign-in
    // shows that a field left unset is not cleared on the server.
    UserPatchRequest patch;
    patch.User.Position = "Team leader";
    Await(API::Request(patch, 15));
    const UserInfo changed = Await(API::Request(UserSelfRequest(), 15));
    EXPECT_EQ(changed.Position, "Team leader");
    EXPECT_EQ(changed.Department, User::Info()->Department);
}

// Failure() is read without stepping the engine, so each rejection must be there when Request
// returns. The conditions are lifted in turn: first the access token is missing, then it is set
// and a URL parameter is missing, then the API token itself is what lacks.
TEST_F(ApiTest, WhatCannotBeSentIsRejectedAtOnce) {
    std::shared_ptr<WebRequest> sent;
    EXPECT_TRUE(API::Request(UserSelfRequest(), 15, &sent).Failure().Is<NoAccessTokenException>());
    User::SetAccessToken(server.Token());
    EXPECT_TRUE(API::Request(PatchUserRequest(), 15, &sent).Failure().Is<MissingRequiredUrlParameterException>());
    // Placeholder text counts as no token at all and is caught here, whereas a wrong token is sent
    // and refused by the server with another exception type.
    API::SetToken("<- paste the token here");
    EXPECT_TRUE(API::Request(UserSelfRequest(), 15, &sent).Failure().Is<MissingApiTokenException>());
    EXPECT_FALSE(sent);
}

TEST_F(ApiTest, RefusalsAndOutagesCanBeToldApart) {
    API::SetToken("wrong");
    EXPECT_TRUE(FailureOf(API::Request(ProductInfoRequest(), 15)).Is<InvalidApiTokenException>());

    // The API token is still the wrong one, so the valid access token does not help. The failure
    // keeps both the status and the body, parsed into the shared error type.
    const Error refused = FailureOf(API::RequestAs(server.Token(), UserSelfRequest(), 15));
    const auto& failure = Require(refused.As<UserSelfRequest::Failure>());
    EXPECT_EQ(failure.StatusCode(), 401);
    EXPECT_EQ(Require(failure.TryGetResponse<ResponseHelper::Error>()).ToString(),
              "Success: False | Status: 401 | Message: Invalid API token");

    // Without a server there is no HTTP status, and -1 stands in for it; that is how callers tell
    // an outage from a refusal such as 401.
    server.Stop();
    const Error outage = FailureOf(API::Request(ProductInfoRequest(), 15));
    EXPECT_EQ(Require(outage.As<ProductInfoRequest::Failure>()).StatusCode(), -1);
}

TEST_F(ApiTest, AnAnswerThatDoesNotFitOrComeIsAFailure) {
    TestWebServer odd;
    odd.Serve("/page/applications/current", "<html>Sign in to the hotspot</html>");
    odd.Serve("/empty/applications/current", "");
    odd.Routes().Post("/empty/users/password/new", [](const auto&, auto& response) { response.status = 204; });
    odd.Routes().Get("/silent/applications/current", [&](const auto&, auto&) { odd.Hang(); });
    // The root picks the kind of odd answer, since the request appends its own path: "/empty"
    // becomes "/empty/applications/current".
    const auto ask = [&](const char* root, auto request, int timeout = 15) {
        return ApiRequestUtility::Request(ApiWebRequestFactory(odd.Address(root)), request, timeout);
    };

    EXPECT_TRUE(FailureOf(ask("/page", ProductInfoRequest())).Is<JsonException>());
    EXPECT_TRUE(FailureOf(ask("/empty", ProductInfoRequest())).Is<JsonException>());
    // The same empty body that fails a request expecting product data is a success for one that
    // expects nothing back.
    EXPECT_TRUE(Settles(ask("/empty", UserResetPasswordRequest())));
    engine->SetFakeClockPatience({});
    EXPECT_THAT(FailureOf(ask("/silent", ProductInfoRequest(), 1)).Message(), HasSubstr("timeout"));
}

TEST_F(ApiTest, NoSecretReachesTheLogOrAMessageEvenIfTheServerQuotesIt) {
    TestWebServer echo;
    // The three routes quote a secret from the three places it can travel: here the body, then the
    // address, then a header.
    echo.Routes().Post("/oauth/token", [](const auto& request, auto& response) {
        response.body = request.body;
        response.status = 400;
    });
    echo.Routes().Post("/authorize/zentor", [](const auto& request, auto& response) {
        response.body = request.target;
        response.status = 400;
    });
    echo.Routes().Get("/users/me", [](const auto& request, auto& response) {
        response.body = request.get_header_value("Authorization");
        response.status = 400;
    });
    ApiWebRequestFactory factory(echo.Address(""));
    // The most talkative level gives the log the most chances to leak.
    factory.TraceLevel = DebugLevel::Verbose;
    factory.AccessToken = "hunter2";
    LoginByPassword login;
    login.Password = "hunter2";
    LoginRequestZentor zentor;
    zentor.ZentorAccessIdentifier = "hunter2";

    for (const Error& error : {FailureOf(ApiRequestUtility::Request(factory, login, 15)),
                               FailureOf(ApiRequestUtility::Request(factory, zentor, 15)),
                               FailureOf(ApiRequestUtility::Request(factory, UserSelfRequest(), 15))}) {
        // The status must be present too, so an error with no text at all would not pass.
        EXPECT_THAT(error.ToString(), testing::AllOf(HasSubstr("400 BadRequest"), Not(HasSubstr("hunter2"))));
    }
    // The parameter's name is logged and its value left out.
    EXPECT_THAT(WholeLog(), HasSubstr("LoginRequestZentor Url -> /authorize/zentor?zentor_access_identifier\n"));
    EXPECT_THAT(WholeLog(), Not(HasSubstr("hunter2")));
}

TEST_F(ApiTest, LaunchArgumentsChooseEnvironmentTokenAndContent) {
    EXPECT_EQ(API::Environment(), BackendEnvironment::Production);
    EXPECT_EQ(API::Token(), server.Setting("apiToken"));

    // The arguments take effect through Restart, so they are set before it.
    arguments = {"env=RC", "apiToken=short", "test=true"};
    Restart();
    AwaitMoment();
    EXPECT_EQ(API::Environment(), BackendEnvironment::ReleaseCandidate);
    EXPECT_EQ(API::Token(), "short");
    // "short" has five characters: the odd length is reported, but the token is used all the same.
    EXPECT_EQ(log.Take("Supplied API-Token has unexpected length: 5"), 1);
    EXPECT_THAT(Requests("/data-test/sample/safety/Versions.xml"), testing::SizeIs(1));

    // Local content has no address to download from, so asking for one throws.
    Settings::Get<ProjectSettings>().ContentSource = ContentSource::Local;
    EXPECT_THROW(API::DataStore::DataUrl(), ArgumentOutOfRangeException);
}

// Derives from EngineTest rather than BackendTest, so no backend SetUp runs first. The variable is
// a member and therefore in place before the test body starts and until the fixture is destroyed.
class UndeployedApiTest : public EngineTest {
    ScopedVariable deployment{"PRAXIM_DEPLOYMENT", ""};
};

TEST_F(UndeployedApiTest, EachEnvironmentHasItsAddressAndTheTokenFileStandsIn) {
    WriteResource("Config/Deployment.json",
                  R"({"backendUrl": "https://live.example/api", "stagingBackendUrl": "https://try.example/api"})");
    // The version segment is appended to the configured address.
    EXPECT_EQ(API::GetRequestFactory().BaseUrl, "https://live.example/api/v1");
    API::SetEnvironment(BackendEnvironment::Staging);
    EXPECT_EQ(API::GetRequestFactory().BaseUrl, "https://try.example/api/v1");

    EXPECT_EQ(API::Token(), "");
    EXPECT_EQ(log.Take("ApiTokens: No file found"), 1);
    // The token is looked up again after the miss above, so a file that appears later is still
    // found. Of its entries the ANDROID one is taken.
    WriteResource("Config/api_tokens.json", R"({"OTHER": "no", "ANDROID": "yes"})");
    EXPECT_EQ(API::Token(), "yes");
}

}  // namespace
}  // namespace Praxim
