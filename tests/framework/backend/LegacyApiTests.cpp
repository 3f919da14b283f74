/*
 * Checks the older request family, which sends form fields instead of JSON, against the fixture's
 * server. LegacyAPI::Request can hand out the WebRequest it made, and the tests inspect that for
 * address, headers and body, while the server's database shows what actually arrived.
 */
#include "engine/net/WebRequest.h"
#include "framework/backend/legacy/LegacyRequests.h"
#include "tests/framework/backend/BackendTest.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::Not;

class LegacyApiTest : public BackendTest {
protected:
    /// The form bodies that the server kept of the moods saved.
    std::vector<std::string> SavedMoods() const {
        std::vector<std::string> bodies;
        // The bodies are compared as stored, still encoded, so both field order and escaping can
        // be checked.
        for (const auto& row : server.Query("SELECT body FROM events WHERE name = 'legacy/sim/savemoods'"))
            bodies.push_back(row.Text("body"));
        return bodies;
    }
};

TEST_F(LegacyApiTest, FormFieldsGoInTheBodyInTheirOrderAndEncoded) {
    LegacyAPI::SimSaveMoods moods;
    moods.Mood01 = 1;
    moods.Mood02 = 2;
    moods.Mood03 = 3;
    ASSERT_TRUE(Settles(LegacyAPI::Request(moods)));
    // One body exactly: the request was sent once, with its fields in the order they are declared
    // to the form.
    EXPECT_EQ(SavedMoods(), std::vector<std::string>{"Mood01=1&Mood02=2&Mood03=3"});

    // A value cannot add fields of its own.
    EXPECT_EQ(LegacyAPI::FormDataAdder::Encode({{"emailInput", "a@b.no&admin=1"}, {"x y", "ø"}}),
              "emailInput=a%40b.no%26admin%3D1&x%20y=%C3%B8");
}

TEST_F(LegacyApiTest, SigningInSendsThePasswordInTheBodyAndNeverInTheAddress) {
    LegacyAPI::LoginRequest login;
    login.Username = "alex";
    login.Password = "safety-first";
    login.Company = "sample & co";
    login.Module = "safety";
    std::shared_ptr<WebRequest> sent;
    const auto answer = LegacyAPI::Request(login, &sent);
    ASSERT_TRUE(Settles(answer));
    EXPECT_EQ(answer.Value().Response.EmployeeId, "alex");
    EXPECT_FALSE(answer.Value().Response.AccessToken.empty());
    ASSERT_TRUE(sent);
    // Addresses tend to end up in logs and proxies, so the password must not be part of this one.
    EXPECT_THAT(sent->Url(), Not(HasSubstr("safety-first")));
    EXPECT_FALSE(sent->Header("api-token"));

    login.Password = "not-the-password";
    const Error refused = FailureOf(LegacyAPI::Request(login));
    ASSERT_TRUE(refused.As<ApiRequestException>()) << refused.ToString();
    EXPECT_EQ(refused.As<ApiRequestException>()->StatusCode(), 401);
    // Claims the lines that report the refusal; WholeLog then reads those that remain.
    log.Take("401");
    EXPECT_THAT(WholeLog(), Not(HasSubstr("not-the-password")));
}

TEST_F(LegacyApiTest, APasswordIsSentAnewByTheContactsKind) {
    LegacyAPI::ResetPassword2 reset;
    reset.CompanyName = "sample";
    reset.ContactInfo = "alex@sample.example";
    EXPECT_EQ(reset.RecoveryMethod(), "email");
    // The address and the field name follow from ContactInfo at each call, so the same object
    // turns from email to phone when the contact changes below.
    EXPECT_EQ(reset.GetPopulatedRequestUrl(), "/reset/sample/password/email");
    EXPECT_EQ(reset.KeyValues()->front().first, "emailInput");
    reset.ContactInfo = "4790000001";
    EXPECT_EQ(reset.GetPopulatedRequestUrl(), "/reset/sample/password/phone");
    EXPECT_EQ(reset.KeyValues()->front().first, "phoneNumberInput");
    const auto sentAnew = LegacyAPI::Request(reset);
    EXPECT_TRUE(Settles(sentAnew)) << sentAnew.Failure().ToString();
}

TEST_F(LegacyApiTest, APingHasNoBodyAndAnEmptyFormOnlyAWarning) {
    std::shared_ptr<WebRequest> sent;
    ASSERT_TRUE(Settles(LegacyAPI::Request(LegacyAPI::BackendReachabilityTest(), &sent)));
    EXPECT_FALSE(sent->Upload());
    EXPECT_FALSE(sent->Header("authorization"));

    log.Allow("Expected form data but none was present.");
    LegacyAPI::SimSaveAchievements none;
    // The outcome does not matter here, so a rejection is swallowed. The request is inspected
    // right after the call, without waiting for an answer.
    LegacyAPI::Request(none, &sent).Catch([](const Error&) {}).Done();
    EXPECT_EQ(sent->Upload().has_value(), false);
    log.Take("sim/saveachievement");
}

}  // namespace
}  // namespace Praxim
