/*
 * Runs the account operations (a new password by mail or phone, a change of password, a
 * registration) against the local server, and compares the success and the text that each one's
 * callback is given. Outcome turns the callback into a return value by stepping until it has been
 * called. Where the callback's word is not enough, the tests ask the server itself, by a login or
 * a query.
 */
#include "app/startup/UserHandler.h"
#include "framework/backend/legacy/LegacyRequests.h"
#include "framework/backend/user/User.h"
#include "framework/services/texts/Texts.h"
#include "tests/app/startup/StartupTest.h"

namespace Praxim {
namespace {

class UserHandlerTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        AwaitMoment();
    }

    /// Runs an operation, and gives what its callback was told.
    std::pair<bool, std::string> Outcome(const std::function<void(UserHandler::Callback)>& operation) {
        // Empty until the callback runs, which tells "not yet" from "failed". The callback writes
        // to this local variable, so it has to come before the function returns. If it never
        // comes, the result is a pair whose text fits none of the expected ones.
        std::optional<std::pair<bool, std::string>> told;
        operation({this, [&told](bool success, const std::string& text) { told.emplace(success, text); }});
        EXPECT_TRUE(StepUntil([&] { return told.has_value(); }));
        return told.value_or(std::pair(false, "never told"));
    }

    UserHandler& Handler() { return UserHandler::Instance(); }
};

TEST_F(UserHandlerTest, ANewPasswordIsSentOnlyToAContactThatTheServerKnows) {
    const auto reset = [&](std::string email, std::string phone) {
        return Outcome([&](UserHandler::Callback told) { Handler().ResetPassword(email, phone, told); });
    };
    EXPECT_EQ(reset("nobody@sample.example", ""), std::pair(false, Texts::Get("info_non_existing_email")));
    EXPECT_EQ(reset("", "4700000000"), std::pair(false, Texts::Get("info_non_existing_phone_number")));
    const auto sent = reset("alex@sample.example", "");
    EXPECT_TRUE(sent.first);
    EXPECT_THAT(sent.second, testing::HasSubstr("alex@sample.example"));

    // A server that fails has sent nothing, whatever its page says.
    server.Fail("POST /legacy/reset", Server::Fault::Error);
    EXPECT_EQ(reset("alex@sample.example", ""), std::pair(false, Texts::Get("info_password_reset_failed")));
    log.Take("500");
}

TEST_F(UserHandlerTest, APasswordChangesOnlyWithTheOldOne) {
    ASSERT_TRUE(Settles(User::Initialize(server.Token())));
    const auto update = [&](std::string fresh, std::string old) {
        return Outcome([&](UserHandler::Callback told) { Handler().UpdatePassword(fresh, old, told); });
    };
    // The wrong password goes first, since "safety-first" stops being the old password once the
    // second call has succeeded.
    EXPECT_EQ(update("a-new-password", "not-the-password"),
              std::pair(false, Texts::Get("info_password_update_failed")));
    log.Take("403");
    EXPECT_EQ(update("a-new-password", "safety-first"), std::pair(true, std::string()));

    LegacyAPI::LoginRequest login;
    login.Username = "alex";
    login.Password = "a-new-password";
    // Proves the change by logging in with the new password, as the callback's success alone would
    // not show what the server stored.
    EXPECT_TRUE(Settles(LegacyAPI::Request(login)));
    // The login and the update both carried the new password, so every line logged so far is
    // searched for it.
    for (const LogKind kind : {LogKind::Info, LogKind::Warning, LogKind::Error}) {
        for (const std::string& line : log.Texts(kind)) EXPECT_EQ(line.find("a-new-password"), std::string::npos);
    }
}

TEST_F(UserHandlerTest, AUserWithAPhoneIsRegisteredByPhoneAndNamedByTheUserNameWithoutAName) {
    // Name is left out, so the first name stored falls back to "kari". The user is then found
    // under 90000003, the phone number without its country code, and not under "kari".
    const UserHandler::NewUser kari{
        .Username = "kari", .CountryCode = "47", .PhoneNumber = "90000003", .Mail = "kari@sample.example"};
    EXPECT_EQ(Outcome([&](UserHandler::Callback told) { Handler().RegisterUser(kari, told); }),
              std::pair(true, std::string()));
    const auto stored = server.Query("SELECT first_name FROM users WHERE username = '90000003'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Text("first_name"), "kari");

    // With neither a phone number nor a mail address there is nothing to register by, and the
    // handler answers with a text of its own.
    EXPECT_EQ(Outcome([&](UserHandler::Callback told) { Handler().RegisterUser({.Name = "Nobody"}, told); }),
              std::pair(false, Texts::Get("info_user_type_not_supported")));
}

}  // namespace
}  // namespace Praxim
