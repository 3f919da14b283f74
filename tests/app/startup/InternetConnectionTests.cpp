/*
 * Checks the online state, image downloads and local network pings against the test's local
 * server. Answers come through callbacks while the engine is stepped, so each test collects them
 * in a local or in the fixture's list and steps until they are there. Server faults and the
 * reachability override set up the failures.
 */
#include "app/startup/InternetConnection.h"
#include "engine/net/Network.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/config/Deployment.h"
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

    // Holds changes of state, not results of probes: a repeated result must add nothing.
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
    // Without Always the fault wears off by itself, so the state can come back below with no
    // second Heal.
    server.Fail(" /probe", Server::Fault::Stalled);
    StepSeconds(31);
    EXPECT_FALSE(InternetConnection::Instance().IsOnline());
    StepSeconds(31 + 9);
    // The error and the stall form one outage. The stall finds the state already offline and adds
    // no second false, so the list grows only by the final true.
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

namespace Praxim {
namespace {

TEST_F(InternetConnectionTest, ADownloadedPictureArrivesAsATextureAndAnythingElseAsAnError) {
    const std::string module = Deployment::Require(&Deployment::ContentUrl) + "/data-prod/sample/safety/";
    std::vector<InternetConnection::WebResponse> answers;
    const ActionOf<const InternetConnection::WebResponse&> keep{
        this, [&answers](const InternetConnection::WebResponse& response) { answers.push_back(response); }};
    InternetConnection::Instance().DownloadImage(module + "Images/logo.png", keep);
    InternetConnection::Instance().DownloadImage(module + "Texts/PraximProjectConfig.json", keep);
    ASSERT_TRUE(StepUntil([&answers] { return answers.size() == 2; }));
    // The answers may arrive in either order, so they are told apart by which has an image. If
    // neither has one, picture is answers[1] and the assertion below stops the test before the
    // image is read.
    const auto& picture = answers[0].Image ? answers[0] : answers[1];
    const auto& text = answers[0].Image ? answers[1] : answers[0];
    ASSERT_TRUE(picture.Image);
    EXPECT_EQ(picture.Image->Width(), 400);
    EXPECT_EQ(picture.ResponseCode, 200);
    EXPECT_TRUE(text.IsError());
    EXPECT_FALSE(text.Image);
}

TEST_F(InternetConnectionTest, TheCheckerPingsOneAtATimeAndOnlyOverALocalNetwork) {
    const Ref<InternetChecker> checker = SceneObject::Create("Checker")->AddComponent<InternetChecker>();
    std::vector<std::string> heard;
    const auto note = [&](std::string what) { return Action(this, [&heard, what] { heard.push_back(what); }); };
    checker->Ping(note("reached"), note("failed"));
    checker->Ping(note("second reached"), note("second failed"));
    // The second ping is turned away while the first is under way, and neither of its callbacks is
    // called.
    EXPECT_EQ(log.Take("Busy..."), 1);
    ASSERT_TRUE(StepUntil([&heard] { return !heard.empty(); }, 5));
    EXPECT_THAT(heard, ElementsAre("reached"));

    // A ping that is cleaned up before its answer must call neither callback, even after three
    // more seconds.
    checker->Ping(note("called off"), note("called off"));
    checker->Cleenup();
    StepSeconds(3);
    EXPECT_THAT(heard, ElementsAre("reached"));

    Network::OverrideReachability(Reachability::Mobile);
    // Off the local network the failure is reported within the call itself, so no step is needed
    // before the check.
    checker->Ping(note("reached"), note("failed"));
    EXPECT_THAT(heard, ElementsAre("reached", "failed"));
    Network::OverrideReachability(Reachability::Lan);
}

}  // namespace
}  // namespace Praxim
