/*
 * Takes the sign-in flows from input to access token against the fixture's server, along with the
 * validators, the password rules, the country list and the onboarding steps they rely on. A test
 * starts a flow's view model, fills its fields, executes its commands and steps the engine until a
 * message, an instruction or a state shows the answer. Start keeps the flow's promise in the
 * fixture and SignedIn redeems the token it yields, so SignedIn speaks of the flow started last.
 * Server faults and direct changes to its database bring about the failures that ordinary input
 * cannot.
 */
#include "engine/markup/Markup.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Dropdown.h"
#include "framework/backend/login/CountryCodeSelector.h"
#include "framework/backend/login/EmailValidation.h"
#include "framework/backend/login/LoginFlowTwoFactorViewModel.h"
#include "framework/backend/login/LoginFlowUserPassViewModel.h"
#include "framework/backend/login/LoginRegisterUserViewModel.h"
#include "framework/backend/login/LoginScreenController.h"
#include "framework/backend/login/LoginScreenErrorMessageViewModel.h"
#include "framework/backend/login/Onboarding.h"
#include "framework/backend/login/ResetPasswordViewModel.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/texts/Texts.h"
#include "tests/framework/backend/BackendTest.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::Not;
using State = LoginFlowTwoFactorViewModel::TwoFactorLoginFlowState;

// The match is exact: "Email_verification" differs from a plausible name by its capital and
// throws, as does a registration name, although flow types for registration exist.
TEST(LoginFlowTest, TheBackendsFlowNamesMapToTheFlowsThatServeThem) {
    EXPECT_EQ(LoginFlow::MapToEnum("company_username_password"), LoginFlow::Type::UserCredentials);
    EXPECT_EQ(LoginFlow::MapToEnum("sms_verification"), LoginFlow::Type::TwoFactorSms);
    // The backend's name says password, but the flow asks for a code.
    EXPECT_EQ(LoginFlow::MapToEnum("email_password"), LoginFlow::Type::TwoFactorEmail);
    EXPECT_EQ(LoginFlow::MapToEnum("openid_connect"), LoginFlow::Type::AzureAdfsOpenIdConnect);
    for (const char* unknown : {"", "Email_verification", "register_with_email"}) {
        EXPECT_THROW(LoginFlow::MapToEnum(unknown), ArgumentOutOfRangeException) << unknown;
    }
}

TEST(EmailValidationTest, AcceptsAddressesAndRefusesWhatCannotBeOne) {
    // A dot after the last label ends the name where it is rooted, and does not make that label the top level.
    for (const char* valid :
         {"alex@sample.example", "a.b+c@x-y.no", "åse@bølgen.no", "a@b.c1", "a@sample.no.", "a@sample.123."}) {
        EXPECT_TRUE(EmailValidation::IsValid(valid)) << valid;
    }
    for (const char* invalid :
         {"", "alex", "a@b@c.no", "@sample.no", ".a@b.no", "a.@b.no", "a..b@c.no", "a@b", "a@-b.no", "a@b.no-",
          "a@.b.no", "a@1.23", "a@b_c.no", "a@bc", "a@sample.123", "a@sample."}) {
        EXPECT_FALSE(EmailValidation::IsValid(invalid)) << invalid;
    }
    // One character past the 64 that the mail standard allows in front of the @.
    EXPECT_FALSE(EmailValidation::IsValid(std::string(65, 'a') + "@b.no"));
}

TEST(PhoneNumberValidatorTest, LetsThroughANumberAndNothingElse) {
    LoginFlowTwoFactorViewModel::PhoneNumberValidator validator;
    // The validator edits the text and the caret in place and returns zero for a refusal. Taking
    // both by value gives each case a fresh start and lets the result be returned as a pair.
    const auto typed = [&](std::u32string text, size_t caret, char32_t character) {
        const char32_t answer = validator.Validate(text, caret, character);
        return std::pair(answer == 0 ? U"refused" : text, caret);
    };
    EXPECT_EQ(typed(U"", 0, U'+'), std::pair(std::u32string(U"+"), size_t{1}));
    // A plus is accepted only as the first character, here refused at positions 3 and 2.
    EXPECT_EQ(typed(U"+47", 3, U'+').first, U"refused");
    EXPECT_EQ(typed(U"47", 2, U'+').first, U"refused");
    EXPECT_EQ(typed(U"", 0, U' ').first, U"refused");
    EXPECT_EQ(typed(U"47", 2, U'a').first, U"refused");
    // Separators may be typed once there are digits, though a leading space was refused above.
    EXPECT_EQ(typed(U"47", 2, U'-').first, U"47-");
    // Fifteen digits are the most: at the end a sixteenth is refused, elsewhere it overwrites.
    EXPECT_EQ(typed(U"123456789012345", 15, U'9').first, U"refused");
    // The 9 replaces the 1 at the caret, so the length stays at fifteen and the caret moves on by
    // one.
    EXPECT_EQ(typed(U"123456789012345", 0, U'9'), std::pair(std::u32string(U"923456789012345"), size_t{1}));
}

class LoginTest : public BackendTest {
protected:
    // The message panel is added before a test starts a flow, so that even an early failure has
    // somewhere to show.
    void SetUp() override {
        BackendTest::SetUp();
        messages = Add<LoginScreenErrorMessageViewModel>("Message");
    }

    /// A flow's panel, started as the sign-in screen starts it.
    template <class T>
    Ref<T> Start(LoginFlow::Type type) {
        const Ref<T> flow = Add<T>("Flow");
        // A second Start in the same test replaces the first flow's promise.
        completion = flow->HandleScheme(type);
        return flow;
    }

    // A hidden panel counts as no message, whatever text it still holds. Waiting for a non-empty
    // Message() therefore waits until one is shown.
    std::string Message() const { return messages->IsVisible() ? messages->TextContent() : std::string(); }

    /// Whether the flow has signed in with a token that the backend takes.
    bool SignedIn() {
        // Settles steps the engine until the promise ends, so a test can call this right after
        // executing a command. A flow that is rejected or does not end gives false.
        if (!Settles(completion)) return false;
        return Await(User::Initialize(completion.Value().AccessToken))->Record().Id > 0;
    }

    Ref<LoginScreenErrorMessageViewModel> messages;
    // The outcome of the flow started last; it carries the access token.
    PromiseOf<LoginFlow::LoginCompletion> completion;
};

// The command's state is checked at every stage, since it is what keeps incomplete input and
// repeated presses from reaching the server.
TEST_F(LoginTest, APasswordSignsInAndAWrongOneSaysSoForFiveSeconds) {
    const auto flow = Start<LoginFlowUserPassViewModel>(LoginFlow::Type::UserCredentials);
    auto& submit = flow->SubmitCredentialsCommand();
    // The password is long enough here, so the two-letter name alone blocks the command. Further
    // down the name is fine and a password of seven characters blocks it.
    flow->SetUsername("al");
    flow->SetPassword("wrong-one");
    EXPECT_FALSE(submit.CanExecute());
    flow->SetUsername("alex");
    EXPECT_TRUE(submit.CanExecute());
    flow->SetPassword("1234567");
    EXPECT_FALSE(submit.CanExecute());

    flow->SetPassword("not-the-password");
    submit.Execute();
    // Blocked while the request is under way, so a second press cannot send it twice. It is
    // released again together with the message.
    EXPECT_FALSE(submit.CanExecute());
    ASSERT_TRUE(StepUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), Texts::Get("wrong_auth"));
    EXPECT_TRUE(submit.CanExecute());
    // Half a second past the five that the message stays.
    StepSeconds(5.5);
    EXPECT_EQ(Message(), "");

    flow->SetPassword("safety-first");
    submit.Execute();
    EXPECT_TRUE(SignedIn());
    EXPECT_THAT(WholeLog(), Not(HasSubstr("safety-first")));
}

// Three tries with one flow object: a server error, a stall and a success. The promise must stay
// open through the first two, or the last could not fulfil it.
TEST_F(LoginTest, ABackendThatFailsOrIsSilentEndsAtAMessageAndCanBeTriedAgain) {
    const auto flow = Start<LoginFlowUserPassViewModel>(LoginFlow::Type::UserCredentials);
    flow->SetUsername("alex");
    flow->SetPassword("safety-first");
    server.Fail("POST /api/v1/oauth/token", Server::Fault::Error);
    flow->SubmitCredentialsCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), Texts::Get("unknown_error"));
    log.Take("500");

    server.Fail("POST /api/v1/oauth/token", Server::Fault::Stalled);
    RunAheadOfStalls();
    flow->SubmitCredentialsCommand().Execute();
    // Waits for this very text, because the message of the first try may still be showing and
    // would end a wait for just any message.
    ASSERT_TRUE(StepUntil([&] { return Message() == Texts::Get("login_request_timed_out"); }, 60));
    // The fault stays in force until it is lifted, so this comes before the last try.
    server.Heal();
    flow->SubmitCredentialsCommand().Execute();
    EXPECT_TRUE(SignedIn());
}

// A server that answers with an error and one that cannot be reached need different words, as only
// the latter points to the connection.
TEST_F(LoginTest, AServerThatFailsIsNotWordedAsALostConnection) {
    server.Fail("GET /api/v1/applications/current", Server::Fault::Error);
    const auto screen = Add<LoginScreenController>("Screen");
    // The retry becoming available marks the end of the failed start, after which the message can
    // be read.
    ASSERT_TRUE(StepUntil([&] { return screen->CanRetry(); }));
    EXPECT_EQ(Message(), Texts::Get("info_server_failed"));
    log.Take("500");

    server.Fail("GET /api/v1/applications/current", Server::Fault::Refused);
    screen->RetryCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return screen->CanRetry(); }, 30));
    // Differs from the first message, so this also shows that the retry made an attempt of its
    // own.
    EXPECT_EQ(Message(), Texts::Get("login_error.product_request_failed"));
    log.Take("applications/current");
}

// Signing in by token must not replace the normal start: the product is requested as well.
TEST_F(LoginTest, TheDeveloperSettingsSignInByAccessTokenBesideStartUp) {
    auto& developer = Settings::Get<DeveloperSettings>();
    developer.AutoLoginWithAccessToken = true;
    developer.AccessToken = server.Token();
    Add<LoginScreenController>("Screen");
    EXPECT_TRUE(StepUntil([] { return User::IsLoggedIn(); }));
    EXPECT_EQ(User::Info()->Username, "alex");
    // The request may go out after the sign-in is done, so the server's list is polled instead of
    // read once.
    EXPECT_TRUE(StepUntil([this] {
        return std::ranges::any_of(server.Requests(), [](const std::string& line) {
            return line.find("GET /api/v1/applications/current") != std::string::npos;
        });
    }));
    // The settings are reached by reference and outlive this block, so the switch and the token
    // are put back.
    developer.AutoLoginWithAccessToken = false;
    developer.AccessToken.clear();
}

TEST_F(LoginTest, ACodeIsRedeemedForTheAddressThatItWasSentTo) {
    const auto flow = Start<LoginFlowTwoFactorViewModel>(LoginFlow::Type::TwoFactorEmail);
    // Without a dot after the @ this is no address, and the command stays blocked.
    flow->SetContactInfo("alex@sample");
    EXPECT_FALSE(flow->SubmitContactInfoCommand().CanExecute());
    // Typed with a space in front, which the request leaves out; the code must be redeemed for the same address.
    flow->SetContactInfo(" alex@sample.example");
    ASSERT_TRUE(flow->SubmitContactInfoCommand().CanExecute());
    flow->SubmitContactInfoCommand().Execute();
    // The panel moves on to the code before the server has answered; the instructions then tell
    // how the sending went.
    EXPECT_EQ(flow->LoginFlowState(), State::SubmitTwoFactorCode);
    ASSERT_TRUE(StepUntil([&] { return flow->Instructions().find("sent") != std::string::npos; }));
    EXPECT_FALSE(flow->InstructionsTellOfAFailure());
    // The code is stored under the address without the leading space.
    const std::string code = server.LastCode("alex@sample.example");

    flow->SetTwoFactorCode("000000");
    flow->SubmitTwoFactorCodeCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return flow->Instructions() == Texts::Get("login_code_invalid"); }));
    EXPECT_TRUE(flow->InstructionsTellOfAFailure());
    // The refused code stays in its field, so a slip can be corrected without typing it all again.
    EXPECT_EQ(flow->TwoFactorCode(), "000000");
    log.Take("code_not_valid");

    flow->SetTwoFactorCode(code);
    flow->SubmitTwoFactorCodeCommand().Execute();
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(flow->LoginFlowState(), State::Complete);
    // A code signs in like a password does, so it must stay out of the log too.
    EXPECT_THAT(WholeLog(), Not(HasSubstr(code)));
}

TEST_F(LoginTest, UnknownRateLimitedExpiredAndReusedCodesEachSayWhatHappened) {
    const auto flow = Start<LoginFlowTwoFactorViewModel>(LoginFlow::Type::TwoFactorEmail);
    const auto ask = [&](const std::string& contact) {
        flow->SetContactInfo(contact);
        flow->SubmitContactInfoCommand().Execute();
        // The ellipsis belongs to the text shown while a request is under way; its absence means
        // that the answer has come, good or bad.
        EXPECT_TRUE(StepUntil([&] { return flow->Instructions().find("…") == std::string::npos; })) << contact;
        return flow->Instructions();
    };
    EXPECT_THAT(ask("nobody@sample.example"), HasSubstr("nobody@sample.example"));
    EXPECT_TRUE(flow->InstructionsTellOfAFailure());
    // The panel has gone back from the code to the contact, with the address still filled in to be
    // corrected.
    EXPECT_EQ(flow->LoginFlowState(), State::SubmitContactInfo);
    EXPECT_EQ(flow->ContactInfo(), "nobody@sample.example");

    ask("alex@sample.example");
    const std::string first = server.LastCode("alex@sample.example");
    // Ages the stored code by an hour, which puts it past its validity without any waiting.
    server.Query("UPDATE codes SET sent_at = sent_at - 3600");
    flow->SetTwoFactorCode(first);
    flow->SubmitTwoFactorCodeCommand().Execute();
    // An expired code gets the same text as a wrong one.
    EXPECT_TRUE(StepUntil([&] { return flow->Instructions() == Texts::Get("login_code_invalid"); }));

    ask("alex@sample.example");
    flow->SetTwoFactorCode(server.LastCode("alex@sample.example"));
    flow->SubmitTwoFactorCodeCommand().Execute();
    // This flow has now signed in; the next one is started as a separate object with its own
    // promise.
    ASSERT_TRUE(Settles(completion));
    const auto reused = Start<LoginFlowTwoFactorViewModel>(LoginFlow::Type::TwoFactorEmail);
    reused->SetContactInfo("alex@sample.example");
    reused->SubmitContactInfoCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return reused->Instructions().find("…") == std::string::npos; }));
    reused->SetTwoFactorCode(server.LastCode("alex@sample.example"));
    // The code is fresh and right, but marked as used before it is submitted, so its use is the
    // one reason left to refuse it.
    server.Query("UPDATE codes SET used = 1");
    reused->SubmitTwoFactorCodeCommand().Execute();
    EXPECT_TRUE(StepUntil([&] { return reused->Instructions() == Texts::Get("login_code_invalid"); }));

    // Three codes in ten minutes are the most that an address is sent; the first has expired, and no longer counts.
    ask("alex@sample.example");
    // The first code was aged by an hour and is out of the count. The one that signed in, the one
    // marked used and the one asked for just above make three, so this fourth request is refused.
    EXPECT_EQ(ask("alex@sample.example"), Texts::Get("login_error.two_factor_auth.too_many_requests"));
    EXPECT_TRUE(flow->InstructionsTellOfAFailure());
    log.Take("api/v1");
}

// Uses a server of the test's own, since the fixture's backend sends a state and known statuses
// with its answers.
TEST_F(LoginTest, ARefusalWithoutAStateIsNotFoundAndACodesStatusIsShownAsItComes) {
    // A backend other than ours: it refuses a code request with no state, and a code with a status that is no text.
    int asked = 0;
    TestWebServer other;
    other.Routes().Post("/api/v1/signin", [&asked](const auto&, auto& response) {
        // The counter is raised here, so the next line sees the new value. The first request gets
        // 404 and, with the counter at 1, a body without a state; the second gets 200 and, at 2,
        // the state code_sent.
        response.status = asked++ ? 200 : 404;
        response.set_content(asked > 1 ? R"({"success": true, "state": "code_sent"})" : R"({"success": false})",
                             "application/json");
    });
    other.Routes().Post("/api/v1/oauth/token", [](const auto&, auto& response) {
        response.status = 423;
        response.set_content(R"({"success": false, "status": "account_locked"})", "application/json");
    });
    // A reference into the shared factory: assigning to it sends the flow's requests to the other
    // server, and the old address is kept to be put back at the end.
    std::string& address = API::GetRequestFactory().BaseUrl;
    const std::string ours = std::exchange(address, other.Address("/api/v1"));

    const auto flow = Start<LoginFlowTwoFactorViewModel>(LoginFlow::Type::TwoFactorEmail);
    flow->SetContactInfo(" nobody@sample.example");
    flow->SubmitContactInfoCommand().Execute();
    std::string notFound = Texts::Get("login_error.two_factor_auth.user_not_found.generic");
    // Fills in the placeholder wherever it occurs. The loop ends because the inserted address does
    // not contain the placeholder itself.
    for (size_t at; (at = notFound.find("{submitted_contact_info}")) != std::string::npos;) {
        // The message quotes the contact as it was typed, with its leading space, while the field
        // checked below holds it without.
        notFound.replace(at, std::string_view("{submitted_contact_info}").size(), " nobody@sample.example");
    }
    EXPECT_TRUE(StepUntil([&] { return flow->Instructions() == notFound; })) << flow->Instructions();
    EXPECT_EQ(flow->LoginFlowState(), State::SubmitContactInfo);
    EXPECT_EQ(flow->ContactInfo(), "nobody@sample.example");

    // The address is still in the field, so it can be submitted again as it is.
    flow->SubmitContactInfoCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return flow->Instructions().find("sent") != std::string::npos; }));
    flow->SetTwoFactorCode("123456");
    flow->SubmitTwoFactorCodeCommand().Execute();
    // No text exists for this status, so the raw word is shown instead of a general failure.
    EXPECT_TRUE(StepUntil([&] { return flow->Instructions() == "account_locked"; })) << flow->Instructions();
    EXPECT_EQ(flow->TwoFactorCode(), "123456");
    address = ours;
    log.Take("api/v1");
}

TEST_F(LoginTest, RegistrationKeepsTheNameAsTheFirstNameAndRefusesATakenAddress) {
    const auto flow = Start<LoginRegisterUserViewModel>(LoginFlow::Type::RegisterWithPhone);
    flow->SetUserFirstName("Kari");
    // Too short for a phone number. The number below passes with a space in it, before any country
    // code is set.
    flow->SetPhoneNumberLocalPart("123");
    EXPECT_FALSE(flow->RegisterUserCommand().CanExecute());
    flow->SetPhoneNumberLocalPart("9000 0002");
    EXPECT_TRUE(flow->RegisterUserCommand().CanExecute());
    flow->SetPhoneNumberCountryCode("47");
    flow->RegisterUserCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return flow->IsWaitingForConfirmationCode(); }));
    // The user is shown the number grouped as typed, with the country code in front.
    EXPECT_THAT(flow->Instructions(), HasSubstr("+47 9000 0002"));
    // The account's name is the local number alone, without the space and the country code, and
    // the code is looked up by that same name.
    const auto user = server.Query("SELECT first_name, last_name FROM users WHERE username = '90000002'");
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].Text("first_name"), "Kari");

    // Nothing can be confirmed until a code is entered.
    EXPECT_FALSE(flow->ConfirmCodeCommand().CanExecute());
    flow->SetCode(server.LastCode("90000002"));
    EXPECT_TRUE(flow->ConfirmCodeCommand().CanExecute());
    flow->ConfirmCodeCommand().Execute();
    EXPECT_TRUE(SignedIn());

    // The sample user already has this address, so the server refuses with 422 and the flow ends
    // at a message instead of a code.
    const auto again = Start<LoginRegisterUserViewModel>(LoginFlow::Type::RegisterWithEmail);
    again->SetUserFirstName("Alex");
    again->SetUserEmailAddress("alex@sample.example");
    again->RegisterUserCommand().Execute();
    ASSERT_TRUE(StepUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), Texts::Get("register_user_failure_user_exists"));
    log.Take("422");
}

TEST_F(LoginTest, APasswordResetSaysHowItWentAndTheNewPasswordSignsIn) {
    const auto reset = Add<ResetPasswordViewModel>("Reset");
    // Three characters are too few to send; "nobody" is long enough, so it reaches the server and
    // is refused there with 404.
    reset->SetContactInfo("nob");
    EXPECT_FALSE(reset->CanMakePasswordResetRequest());
    reset->SetContactInfo("nobody");
    reset->MakePasswordResetRequest();
    ASSERT_TRUE(StepUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), Texts::Get("reset_password.unknown_login"));
    log.Take("404");

    reset->SetContactInfo("alex");
    reset->MakePasswordResetRequest();
    ASSERT_TRUE(StepUntil([&] { return reset->IsWaitingForCode(); }));
    // The reset is asked for by user name, yet the code goes to that user's email address.
    reset->SetPasswordResetCode(server.LastCode("alex@sample.example"));
    reset->SetNewPassword("a-new-password");
    // Differs only in the case of its last letter, so the comparison must be exact.
    reset->SetNewPasswordRepeat("a-new-passworD");
    EXPECT_FALSE(reset->CanSetNewPassword());
    reset->SetNewPasswordRepeat("a-new-password");
    reset->SetNewPassword();
    // No longer waiting for a code is the sign that the server has taken the new password.
    ASSERT_TRUE(StepUntil([&] { return !reset->IsWaitingForCode(); }));
    EXPECT_EQ(Message(), Texts::Get("reset_password.done"));

    // Signing in through the ordinary flow shows that the password was changed on the server and
    // not just accepted by the panel.
    const auto flow = Start<LoginFlowUserPassViewModel>(LoginFlow::Type::UserCredentials);
    flow->SetUsername("alex");
    flow->SetPassword("a-new-password");
    flow->SubmitCredentialsCommand().Execute();
    EXPECT_TRUE(SignedIn());
    EXPECT_THAT(WholeLog(), Not(HasSubstr("a-new-password")));
}

// The rules run in a fixed order and stop at the first that fails. Seven characters with no
// matching repeat break two rules, and the length is the one named; eight characters get past it
// to the repeat.
TEST_F(LoginTest, PasswordRulesNameTheFirstThatFails) {
    const auto passwords = Add<PasswordSelectionViewModel>("Passwords");
    const auto check = [&](std::string password, std::string repeat) {
        passwords->SetPassword(std::move(password));
        passwords->SetPasswordRepeat(std::move(repeat));
        std::string message;
        // The message is an out parameter, and it is read here only when the check fails.
        const bool valid = passwords->ValidatePasswordInputs(message);
        return valid ? std::string("valid") : message;
    };
    EXPECT_EQ(check("", ""), Texts::Get("password_selection.invalid.empty"));
    EXPECT_EQ(check("1234567", ""), Texts::Get("password_selection.invalid.length"));
    EXPECT_EQ(check("12345678", ""), Texts::Get("password_selection.invalid.must_repeat"));
    EXPECT_EQ(check("12345678", "12345679"), Texts::Get("password_selection.invalid.repeat_not_matching"));
    EXPECT_EQ(check("12345678", "12345678"), "valid");
}

TEST_F(LoginTest, TheCountryListPutsTheUsualCountriesFirstAndRemembersTheLastChoice) {
    // Building the same markup twice stands for two visits to the screen: what the second knows of
    // the first can come only from the preferences.
    const auto make = [] {
        return Markup::Create(R"(<Object template="widgets/Dropdown">
            <CountryCodeSelector countryInfoData="signin/Countries"/></Object>)");
    };
    const Ref<SceneObject> first = make();
    CountryCodeSelector& selector = Require(first->GetComponent<CountryCodeSelector>());
    std::vector<std::string> order;
    for (const auto& country : selector.CountryInfos()) order.push_back(country.Alpha2);
    // Guards the ranges below, which take nine entries from the front and two from the back.
    ASSERT_GE(order.size(), 12u);
    EXPECT_EQ(std::vector(order.begin(), order.begin() + 9),
              (std::vector<std::string>{"NO", "DK", "SE", "FI", "GB", "DE", "US", "FR", "EE"}));
    EXPECT_EQ(std::vector(order.end() - 2, order.end()), (std::vector<std::string>{"VG", "AX"}))
        << "codes with a dash or of more than three characters last";
    // Index 4 is GB in the order above too, so the dropdown's options follow the selector's list
    // one to one.
    EXPECT_EQ(Require(first->GetComponent<Dropdown>()).Options()[4].Label, "(GB) +44");

    std::string chosen;
    selector.OnCountryCodeChanged().AddListener({this, [&chosen](const std::string& code) { chosen = code; }});
    // Index 2 is SE, whose dialling code 46 is what listeners receive and what is saved, not the
    // index.
    Require(first->GetComponent<Dropdown>()).SetValue(2);
    EXPECT_EQ(chosen, "46");
    EXPECT_EQ(Preferences::Current().GetString(CountryCodeSelector::LastUsedCountryCodeKey), "46");
    const Ref<SceneObject> second = make();
    // The saved 46 is turned back into the index of its country, so the choice would survive a
    // reordered list.
    EXPECT_EQ(Require(second->GetComponent<Dropdown>()).GetValue(), 2);
}

// The promises are examined without stepping the engine, so each of these runs has to end within
// the call.
TEST_F(LoginTest, OnboardingRunsItsStepsInTurnAndSkipsOnesThatNoPanelTakes) {
    int completed = 0;
    EventBus::Subscribe<Onboarding::CompletedEventMessage>(Detached([&completed] { ++completed; }));
    // A run without steps is complete at once and still announces it.
    EXPECT_TRUE(Onboarding::DoSteps({}).IsResolved());
    EXPECT_EQ(completed, 1);
    log.Allow("No listeners");
    // No panel listens for this step. It is passed over, and the run counts as completed.
    EXPECT_TRUE(Onboarding::DoSteps({"privacy"}).IsResolved());
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Onboarding::DoSteps({"user_privacy", "privacy"}).IsRejected());
    // The run above was rejected, so no completion is announced and the count stays at two.
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace Praxim
