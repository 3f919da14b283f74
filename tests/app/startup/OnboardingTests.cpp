#include <functional>

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/startup/onboarding/AnonymityPanel.h"
#include "app/startup/onboarding/DepartmentAndPositionSelectionPanel.h"
#include "app/startup/onboarding/PrivacyPage.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "tests/support/AppTest.h"
#include "tests/support/ScopedVariable.h"

namespace Praxim {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr auto DepartmentTitle = "Where do you work?";
constexpr auto AnonymityTitle = "How should colleagues see you in the highscores?";
/// Above the dialog, on the dimmed page.
const Target TapBesideTheDialog = Target::Pixel(270, 100);

class OnboardingTest : public AppTest {
protected:
    void SetUp() override {}

    /// Starts as the newcomer, whose sign-in waits for the department.
    void LaunchNewcomer() {
        arguments.push_back("accessToken=" + server.Token("newcomer"));
        Boot();
        Preferences::Current().SetString("Language", "english");
        user.WaitFor(DepartmentTitle);
    }

    std::vector<Server::Row> Account(const std::string& name) {
        return server.Query(
            "SELECT department, position, accepted_privacy, anonymous, chose_anonymity FROM users WHERE username = ?",
            {name});
    }

    void ChooseDepartment() {
        user.Tap("@Department");
        user.Tap("Logistics");
        user.Tap("@Position");
        user.Tap("Forklift driver");
    }

    void LeaveThePolicyBeforeItsEnd(const std::function<void()>& leave) {
        LaunchNewcomer();
        ChooseDepartment();
        user.Tap("Confirm");
        user.WaitFor("Privacy policy");
        user.Sleep(0.5);
        EXPECT_FALSE(Person::Sees("Accept"));
        EXPECT_FALSE(Person::Sees("Decline"));
        leave();
        EXPECT_TRUE(StepUntil([] { return !User::IsLoggedIn(); }));
        EXPECT_EQ(Account("newcomer")[0].Number("accepted_privacy"), 0);
    }

    void ReadPolicyToTheEnd() {
        const Ref<ScrollView> policy = Find<PrivacyPage>()->Scrollbar;
        policy->SetVerticalPosition(0);
        Step(2);
    }
};

TEST_F(OnboardingTest, ANewcomerChoosesDepartmentAcceptsThePolicyAndChoosesAnonymity) {
    LaunchNewcomer();
    EXPECT_FALSE(Find<DepartmentAndPositionSelectionPanel>()->IsButtonEnabled());
    user.Tap("@Department");
    user.Tap("Logistics");
    EXPECT_FALSE(Find<DepartmentAndPositionSelectionPanel>()->IsButtonEnabled());
    user.Tap("@Position");
    user.Tap("Forklift driver");
    user.Tap("Confirm");

    // The policy is accepted only once it has been read to its end.
    user.WaitFor("Privacy policy");
    EXPECT_FALSE(Person::Sees("Accept"));
    EXPECT_TRUE(Person::Sees("Read to the end to accept"));
    ReadPolicyToTheEnd();
    user.Tap("Accept");

    user.WaitFor(AnonymityTitle);
    user.Press(Key::Escape);
    user.Tap(TapBesideTheDialog);
    EXPECT_TRUE(Person::Sees(AnonymityTitle)) << "neither skips the choice";
    user.Tap("Stay anonymous");
    user.Tap("Continue");
    // The loading window covers the panel while the choice is sent; the panel goes once the backend has it.
    ASSERT_TRUE(StepUntil([] { return QuizMaster::Instance().IsOnboarded; }));
    user.WaitUntilAbsent(AnonymityTitle);
    EXPECT_TRUE(User::Info()->IsAnonymous);

    const auto account = Account("newcomer");
    ASSERT_THAT(account, SizeIs(1));
    EXPECT_EQ(account[0].Text("department"), "Logistics");
    EXPECT_EQ(account[0].Text("position"), "Forklift driver");
    EXPECT_EQ(account[0].Number("accepted_privacy"), 1);
    EXPECT_EQ(account[0].Number("anonymous"), 1);
}

TEST_F(OnboardingTest, AFailedDepartmentUpdateSaysSoAndCanBeSentAgain) {
    server.Fail("PATCH /api/v1/users/me", Server::Fault::Error);
    log.Allow("Failed updating department");
    LaunchNewcomer();
    ChooseDepartment();
    user.Tap("Confirm");
    user.WaitFor("We could not save your choice. Check your connection and try again.");
    EXPECT_FALSE(LoadingWindow::Instance().Panel().IsShownOrInShowTransision());
    user.Tap("OK");

    user.Tap("Confirm");
    user.WaitFor("Privacy policy");
    EXPECT_EQ(Account("newcomer")[0].Text("department"), "Logistics");
}

// What the device keeps of the learner for a start without a network knows that the policy has been accepted: such a
// start, where an answer could not be sent, does not ask again.
TEST_F(OnboardingTest, ALearnerWhoAcceptedThePolicyIsNotAskedAgainOnAStartWithoutANetwork) {
    LaunchNewcomer();
    ChooseDepartment();
    user.Tap("Confirm");
    user.WaitFor("Privacy policy");
    ReadPolicyToTheEnd();
    user.Tap("Accept");
    user.WaitFor(AnonymityTitle);
    user.Tap("Show my name");
    user.Tap("Continue");
    ASSERT_TRUE(StepUntil([] { return QuizMaster::Instance().IsOnboarded; }));
    user.WaitUntilAbsent(AnonymityTitle);

    const ScopedVariable offline("PRAXIM_NETWORK", "none");
    log.Allow("Failed to download");
    Restart();
    AwaitSignIn();
    EXPECT_TRUE(QuizMaster::Instance().IsOnboarded);
    EXPECT_FALSE(Person::Sees("Privacy policy"));
    user.WaitFor("@PlayButton");
}

TEST_F(OnboardingTest, DecliningThePolicySignsOut) {
    LaunchNewcomer();
    ChooseDepartment();
    user.Tap("Confirm");
    user.WaitFor("Privacy policy");
    ReadPolicyToTheEnd();
    user.Tap("Decline");
    EXPECT_TRUE(StepUntil([] { return !User::IsLoggedIn(); }));
    EXPECT_EQ(Account("newcomer")[0].Number("accepted_privacy"), 0);
}

// The policy can be left before it has been read to its end, as declining it does, while accepting still waits for the
// end: by signing out at its top, or by the back key.
TEST_F(OnboardingTest, ThePolicyCanBeLeftBeforeItsEndBySigningOutAtItsTop) {
    LeaveThePolicyBeforeItsEnd([this] { user.Tap("Sign out"); });
}

TEST_F(OnboardingTest, ThePolicyCanBeLeftBeforeItsEndByTheBackKey) {
    LeaveThePolicyBeforeItsEnd([this] { user.Press(Key::Escape); });
}

TEST_F(OnboardingTest, AnOnboardedLearnerKeepsTheChoiceWithoutARequestOrGetsItBackWhenTheChangeFails) {
    Launch();
    const auto patches = [this] { return Requests("PATCH /api/v1/users/"); };

    EventBus::Publish(UINavigation::ShowAnonymity());
    user.WaitFor(AnonymityTitle);
    user.Tap("Continue");
    user.WaitUntilAbsent(AnonymityTitle);
    EXPECT_THAT(patches(), IsEmpty());

    // Opened from the settings, the back key or a tap beside it closes it as it was.
    for (const bool byKey : {true, false}) {
        EventBus::Publish(UINavigation::ShowAnonymity());
        user.Tap("Stay anonymous");
        if (byKey)
            user.Press(Key::Escape);
        else
            user.Tap(TapBesideTheDialog);
        user.WaitUntilAbsent(AnonymityTitle);
        EXPECT_FALSE(User::Info()->IsAnonymous);
        EXPECT_TRUE(Person::Sees("Warehouse safety")) << "the page under it is still there";
    }
    EXPECT_THAT(patches(), IsEmpty());

    server.Fail("PATCH /api/v1/users/", Server::Fault::Error);
    EventBus::Publish(UINavigation::ShowAnonymity());
    user.Tap("Stay anonymous");
    user.Tap("Continue");
    user.WaitFor("We could not save your choice. Check your connection and try again.");
    EXPECT_FALSE(User::Info()->IsAnonymous);
    user.Tap("OK");
    user.WaitUntilAbsent(AnonymityTitle);
    EXPECT_FALSE(Find<AnonymityPanel>()->IsAnonymous());
    EXPECT_EQ(Account("alex")[0].Number("anonymous"), 0);
    log.Take("UserOnboardAnonymityRequest");
}

}  // namespace
}  // namespace Praxim
