#include "app/startup/InternetConnection.h"
#include "tests/app/startup/StartupTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

class InternetConnectionTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        InternetConnection::Instance().OnlineStateChanged().Subscribe(
            {this, [this](bool online) { changes.push_back(online); }});
    }

    std::vector<bool> changes;
};

TEST_F(InternetConnectionTest, OnlyAnAnswerOf200CountsAsOnline) {
    ASSERT_TRUE(StepUntil([this] { return !changes.empty(); }));
    EXPECT_TRUE(InternetConnection::Instance().IsOnline());

    server.Fail(" /probe", Server::Fault::Error, LocalServer::Always);
    StepSeconds(31);
    EXPECT_THAT(changes, ElementsAre(true, false));

    // One that never answers counts as offline once its time is up, and the next can find the way back.
    server.Heal();
    server.Fail(" /probe", Server::Fault::Stalled);
    StepSeconds(31);
    EXPECT_FALSE(InternetConnection::Instance().IsOnline());
    StepSeconds(31 + 9);
    EXPECT_THAT(changes, ElementsAre(true, false, true));
}

TEST_F(InternetConnectionTest, ACheckNowAnswersItsCaller) {
    std::optional<bool> answer;
    InternetConnection::Instance().CheckInternetConnectionNow({this, [&answer](bool online) { answer = online; }});
    ASSERT_TRUE(StepUntil([&answer] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
}

}  // namespace
}  // namespace Praxim
