/*
 * Opens prompts through the static calls of Prompt and answers them by touch. A call returns its
 * promise at once; a test then waits for the prompt's text, taps, waits until the text has gone
 * and steps one more frame before it reads the answer. The prompts appear one after another in the
 * same PromptOverlay. Arguments such as btn_ok are text keys that appear translated, while plain
 * sentences appear as given.
 */
#include <optional>

#include "app/shell/overlays/Prompt.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

class PromptTest : public ShellTest {
protected:
    /// What the prompt answered, once it has.
    struct Answer {
        std::optional<PromptAnswer> value;
    };

    // Returns at once with an empty value, which is filled in when the promise settles during
    // later frames. The continuation holds its own share of the answer, so writing to it stays
    // valid even after the test's variable has gone.
    std::shared_ptr<Answer> Await(const PromiseOf<PromptAnswer>& promise) {
        auto answer = std::make_shared<Answer>();
        promise.Then(Detached([answer](PromptAnswer value) { answer->value = value; })).Done();
        return answer;
    }
};

TEST_F(PromptTest, AMessageHasOneButtonAndAnswersOnceItHasGone) {
    const auto answer = Await(Prompt::ShowMessage("Saved", "Your profile is up to date.", "btn_ok"));
    user.WaitFor("Your profile is up to date.");
    EXPECT_TRUE(user.Sees("Saved"));
    EXPECT_FALSE(user.Sees("Decline"));

    user.Tap("OK");
    EXPECT_FALSE(answer->value) << "It answers when it has gone, not when it is tapped";
    user.WaitUntilAbsent("Saved");
    // The answer comes through the promise's continuation, so one more frame runs after the text
    // has gone before the value is read.
    Step();
    EXPECT_EQ(answer->value, PromptAnswer::Accept);
}

TEST_F(PromptTest, AnOverlayAskedToShowAgainKeepsItsDimmedBackground) {
    Prompt::ShowMessage("Saved", "Your profile is up to date.", "btn_ok").Done();
    user.WaitFor("Your profile is up to date.");
    StepSeconds(1);
    const Ref<SceneObject> overlay = Scenes::Find("PromptOverlay");
    CanvasGroup& scrim = *overlay->Find("scrim")->GetComponent<CanvasGroup>();
    ASSERT_FLOAT_EQ(scrim.Alpha(), 1);
    // Called on an overlay that is already open. The second stepped afterwards gives a fade time
    // to end, so the check reads the dimming that remains.
    overlay->GetComponent<PromptOverlay>()->Show();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(scrim.Alpha(), 1);
    user.Tap("OK");
}

// Without texts for its buttons the prompt falls back on its own labels, and the tap finds the one
// that reads Decline.
TEST_F(PromptTest, AQuestionWithoutButtonTextsOffersAcceptAndDecline) {
    const auto answer = Await(Prompt::ShowPrompt("txt_confirm_logout", std::nullopt));
    user.WaitFor("Do you want to sign out?");
    user.Tap("Decline");
    user.WaitUntilAbsent("Do you want to sign out?");
    Step();
    EXPECT_EQ(answer->value, PromptAnswer::Decline);
}

// An empty string and nullopt differ: the first leaves the Title object active, the second
// switches it off.
TEST_F(PromptTest, AnEmptyTitleKeepsItsPlaceAndAnAbsentOneHasNone) {
    Prompt::ShowMessage("", "Body", "btn_ok").Done();
    user.WaitFor("Body");
    EXPECT_TRUE(Scenes::Find("PromptOverlay")->Find("Dialog/card/Title")->ActiveInHierarchy());
    user.Tap("OK");
    user.WaitUntilAbsent("Body");

    Prompt::ShowMessage(std::nullopt, "Other", "btn_ok").Done();
    user.WaitFor("Other");
    EXPECT_FALSE(Scenes::Find("PromptOverlay")->Find("Dialog/card/Title")->ActiveInHierarchy());
}

TEST_F(PromptTest, ATapBesideThePromptDeclines) {
    const auto answer = Await(Prompt::ShowPrompt("Leave?", std::nullopt, "btn_yes", "btn_no"));
    user.WaitFor("Leave?");
    user.Sleep(0.5);  // A panel takes no taps while it comes in.
    // Half way across a screen 540 pixels wide and 40 pixels from its edge, clear of the card.
    user.Tap(Target::Pixel(270, 40));
    user.WaitUntilAbsent("Leave?");
    Step();
    EXPECT_EQ(answer->value, PromptAnswer::Decline);
}

TEST_F(PromptTest, APromptThatArrivesWhileAnotherIsOpenWaitsItsTurn) {
    const auto first = Await(Prompt::ShowPrompt("First", std::nullopt, "btn_yes", "btn_no"));
    // Asked for before any frame has run, so both requests are pending together and only the first
    // may open.
    const auto second = Await(Prompt::ShowMessage("Second", std::nullopt, "btn_ok"));
    user.WaitFor("First");
    EXPECT_FALSE(user.Sees("Second"));

    user.Tap("Yes");
    user.WaitFor("Second");
    EXPECT_EQ(first->value, PromptAnswer::Accept);
    // The tap on Yes settles the first promise alone; the second waits for its own button.
    EXPECT_FALSE(second->value);
    user.Tap("OK");
    user.WaitUntilAbsent("Second");
    Step();
    EXPECT_EQ(second->value, PromptAnswer::Accept);
}

TEST_F(PromptTest, WhereAcceptingLosesSomethingStayingIsTheMainButton) {
    const auto answer =
        Await(Prompt::ShowPrompt("Leave the scenario?", std::nullopt, "btn_yes", "btn_no", PromptRisk::Destructive));
    user.WaitFor("Leave the scenario?");
    const Ref<SceneObject> card = Scenes::Find("PromptOverlay")->Find("Dialog/card");
    // The card has two rows of buttons and shows one of them: Choices for an ordinary prompt,
    // Careful for a destructive one.
    EXPECT_FALSE(card->Find("Choices")->ActiveInHierarchy());
    const Ref<SceneObject> careful = card->Find("Careful");
    ASSERT_TRUE(careful->ActiveInHierarchy());
    EXPECT_EQ(careful->Child(0).Name(), "Decline") << "the filled button, first, keeps the learner where they are";
    EXPECT_EQ(careful->Child(1).Name(), "Accept");
    // The button objects are named after their answers but labelled from the given keys, so
    // Decline reads No here.
    user.Tap("No");
    user.WaitUntilAbsent("Leave the scenario?");
    Step();
    EXPECT_EQ(answer->value, PromptAnswer::Decline);

    // The same card serves the next prompt, so the rows have to change back when nothing is at
    // risk.
    Prompt::ShowPrompt("Download?", std::nullopt, "btn_yes", "btn_no").Done();
    user.WaitFor("Download?");
    EXPECT_TRUE(card->Find("Choices")->ActiveInHierarchy());
    EXPECT_FALSE(careful->ActiveInHierarchy());
}

}  // namespace
}  // namespace Praxim
