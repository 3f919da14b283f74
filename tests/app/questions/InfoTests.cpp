/*
 * Checks two kinds of page that inform rather than quiz: an info page shown alone on its panel,
 * and a pledge played as a scenario in the whole application. The info tests build their element
 * from markup, step the clock and then read the inherited continue updates, completions and
 * scores. The pledge tests start the sample's scenario, act through the simulated user and read
 * the playthroughs kept by the test server. Those are read only after the page has gone, because a
 * play counts here once its state is "stopped".
 */
#include <fmt/format.h>

#include "app/questions/info/ComplianceMinigameElementControl.h"
#include "app/questions/info/InfoMinigameElementControl.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/app/questions/QuestionTest.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

class InfoTest : public QuestionTest {
protected:
    // The flags are pasted in as markup between the resource id and the info, so they must be
    // whole elements; the default adds none.
    Ref<InfoMinigameElementControl> Show(std::string_view flags = "") {
        const std::string element = fmt::format(
            "<InfoMinigameElement><ResourceId>i</ResourceId>{}<Info><Text>{}</Text></Info></InfoMinigameElement>",
            flags, Localized("Watch how a safe lift is done.", "Se hvordan et trygt løft gjøres."));
        return ShowPanel("questions/Info", Read(element).at(0)).As<InfoMinigameElementControl>();
    }
};

TEST_F(InfoTest, ThePageMayBeLeftHalfASecondAfterItIsShown) {
    const auto panel = Show();
    EXPECT_EQ(panel->QuestionText(), "Watch how a safe lift is done.");
    EXPECT_EQ(panel->GetWikiWords(), "Watch how a safe lift is done.");
    // An assertion that ends the test, since back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_FALSE(continueUpdates.back().IsEnabled);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scores.empty());
}

TEST_F(InfoTest, AnUnloadedPageCompletesNothing) {
    const auto panel = Show(
        "<OptionalData><OptionalDataBool><Name>ShouldAutoContinue</Name><Value>true</Value>"
        "</OptionalDataBool></OptionalData>");
    EXPECT_TRUE(panel->ShouldAutoContinue());
    // Stopped and unloaded before the clock is stepped, so the half second that completes a page
    // has not run out. The full second that follows is twice that wait and would show a completion
    // left pending.
    panel->StopMinigame();
    panel->Unload();
    StepSeconds(1);
    EXPECT_EQ(completions, 0);
}

/// The sample's pledge, which ends its scenario from the page.
class ComplianceTest : public AppTest {
protected:
    Ref<ComplianceMinigameElementControl> Play() {
        // The scenario and its questions are looked up separately, and both must be there before
        // the start. This is EXPECT because googletest's ASSERT macros return without a value and
        // so do not fit a function that returns one.
        EXPECT_TRUE(StepUntil([&] {
            return ScenarioData::Data() && ScenarioData::Data()->GetScenario("safety-pledge") &&
                   Minigame::Containers::GetById("safety-pledge-questions");
        }));
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("safety-pledge"));
        user.WaitFor("I have read this and agree to it");
        StepSeconds(1);
        return Find<ComplianceMinigameElementControl>();
    }

    std::vector<StoredPlaythrough> StoppedPlays() {
        EXPECT_TRUE(StepUntil([&] {
            const auto plays = server.Playthroughs();
            return !plays.empty() && plays.back().State == "stopped";
        }));
        return server.Playthroughs();
    }
};

TEST_F(ComplianceTest, AcceptingNeedsTheBoxAndCompletesTheScenario) {
    const auto page = Play();
    EXPECT_FALSE(page->WasAcceptedBefore());
    const Ref<Button> accept = Scenes::Find("Accept")->GetComponent<Button>();
    EXPECT_FALSE(accept->Interactable());
    user.Tap("I have read this and agree to it");
    user.Tap("Accept");
    user.WaitUntilAbsent("I have read this and agree to it");
    const auto plays = StoppedPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Score, 100);
    EXPECT_EQ(QuizGUI::Instance().CurrentPage()->Object().Name(), "CategoriesMapPage");

    // Once accepted, the text is only shown again, and its way back leaves the scenario.
    Play();
    EXPECT_TRUE(Find<ComplianceMinigameElementControl>()->WasAcceptedBefore());
    user.WaitUntilAbsent("Accept");
    user.Tap("Back");
    user.WaitUntilAbsent("I have read this and agree to it");
    // Going back also ends its play as "stopped", so the second visit adds a playthrough to the
    // first: 1 + 1 = 2.
    EXPECT_EQ(StoppedPlays().size(), 2u);
}

TEST_F(ComplianceTest, DecliningEndsTheScenarioWithoutPoints) {
    Play();
    user.Tap("Decline");
    user.WaitUntilAbsent("I have read this and agree to it");
    // A refusal is stored as a stopped play too; what sets it apart from an acceptance here is the
    // score, 0 instead of 100.
    const auto plays = StoppedPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Score, 0);
}

}  // namespace
}  // namespace Praxim
