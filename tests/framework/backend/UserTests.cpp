/*
 * Signs users in against the test backend by token, by link and by launch argument, and checks
 * what a failure, a logout or a second attempt leaves behind. The signed-in user is reached
 * through static calls on User, so a case that wants another user logs out first. Launch arguments
 * are set before Restart, and the component that reads them is made after it.
 */
#include "framework/backend/user/UrlSchemeHandler.h"
#include "framework/backend/user/UserAutoLogin.h"
#include "framework/backend/user/UserData.h"
#include "tests/framework/backend/BackendTest.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

using UserTest = BackendTest;

TEST_F(UserTest, ATokenSignsItsUserInAndOpensTheirContent) {
    EXPECT_EQ(User::Hash(), "0");
    const auto signIn = User::Initialize(server.Token());
    // Asking again while the first sign-in is under way gives the same promise, so one request
    // below covers both calls.
    EXPECT_EQ(User::Initialize(server.Token()), signIn);
    EXPECT_EQ(Await(signIn)->Record().FirstName, "Alex");
    EXPECT_THAT(Requests("GET /api/v1/users/me 200"), SizeIs(1));
    EXPECT_TRUE(User::UserData::IsLoaded());
    AwaitMoment(AccessMoment::OnLoggedIn);

    // With somebody signed in, another user's token changes nothing: the answer is still user 1,
    // and the first token stays in use.
    EXPECT_EQ(Await(User::Initialize(server.Token("robin")))->Record().Id, 1);
    EXPECT_EQ(User::AccessToken(), server.Token());

    const std::string hash = User::Hash();
    EXPECT_THAT(hash, testing::MatchesRegex("[0-9A-F]{64}"));
    User::Logout();
    EXPECT_EQ(User::Id(), -1);
    EXPECT_NE(SignIn("robin")->GetHash(), hash);
    User::Logout();
    EXPECT_EQ(SignIn()->GetHash(), hash);
}

TEST_F(UserTest, AFailedSignInLeavesNobodySignedInAndCanBeTriedAgain) {
    for (const char* token : {"", "unknown", "two\nlines"}) {
        EXPECT_TRUE(FailureOf(User::Initialize(token))) << token;
        EXPECT_FALSE(User::IsLoggedIn());
    }
    EXPECT_EQ(SignIn()->Record().Id, 1);
}

TEST_F(UserTest, UserAndTokenAlwaysBelongTogether) {
    const auto abandoned = User::Initialize(server.Token());
    User::Logout();
    EXPECT_TRUE(abandoned.Failure().Is<PromiseCancelledException>());
    StepSeconds(1);
    EXPECT_FALSE(User::IsLoggedIn());

    const auto first = User::Initialize(server.Token());
    // The later token wins while the first sign-in is pending, and the promise given for the first
    // resolves to Robin.
    User::Initialize(server.Token("robin"));
    EXPECT_EQ(Await(first)->Record().Username, "robin");

    EXPECT_EQ(User::CreateSimulatedUser()->Record().FirstName, "Halvard");
    EXPECT_EQ(User::AccessToken(), "");
}

TEST_F(UserTest, ALinkSignsInWithoutLoggingItsToken) {
    // Several entries resemble a token. The sign-in below succeeds with the one holding the
    // server's token.
    arguments = {"praxim://open?STAGING=TRUE&Token=not-a-token-entry&token=0123456789&access_token=" + server.Token() +
                 "&rc=true"};
    Restart();
    UrlSchemeHandler::Instance();
    EXPECT_TRUE(UrlSchemeHandler::HaveToken());
    EXPECT_EQ(API::Environment(), BackendEnvironment::Staging);
    ASSERT_TRUE(StepUntil([] { return User::IsLoggedIn(); }));
    EXPECT_THAT(WholeLog(), testing::AllOf(HasSubstr("URL parameter recived: "), Not(HasSubstr(server.Token()))));

    // The trailing equals signs belong to the value and must survive the splitting of the link.
    UrlSchemeHandler::Instance().OnOpenWithUrl("praxim://open?token=cGFkZGVkIHRva2Vu==");
    EXPECT_EQ(UrlSchemeHandler::Token(), "cGFkZGVkIHRva2Vu==");
}

TEST_F(UserTest, AutomaticSignInTakesItsTokenFromTheLaunchAndNeverFromAScene) {
    EXPECT_FALSE(TypeOf<UserAutoLogin>().FindMember("accessToken"));
    EXPECT_FALSE(TypeOf<UrlSchemeHandler>().FindMember("testToken"));

    arguments = {"accessToken=" + server.Token("robin")};
    Restart();
    Add<UserAutoLogin>();
    EXPECT_TRUE(StepUntil([&] { return log.Take("User logged in: Robin") == 1; }));
}

}  // namespace
}  // namespace Praxim
