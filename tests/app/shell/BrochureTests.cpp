/*
 * Walks through the chemicals brochure as a learner does: the router shows the page, a chapter's
 * button opens the reader over it, and the reader is stepped, pinched and closed. The page and the
 * reader are fetched from the scene at each call, so a test must show the brochure before it
 * relies on their state. The language is shared application state, which the data sheets' image
 * names and the page's own language choice both depend on.
 */
#include "app/shell/brochure/ChemicalsPage.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/widgets/PageWidgets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/services/config/App.h"
#include "framework/ui/panels/PanelSupervisor.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

/// The brochure's page and reader between the real bars.
class BrochureTest : public ShellWidgetTest {
protected:
    void SetUp() override {
        StartBetweenBars("Brochure", R"(<Object template="brochure/ChemicalsPage"/>)",
                         R"(<Object template="brochure/BrisholtBrochure"/>)");
    }

    QuizGUI& Router() { return QuizGUI::Instance(); }
    ChemicalsPage& Page() { return Require(Scenes::FindComponent<ChemicalsPage>(Inactive::Include)); }
    ChemicalsBrochure& Reader() { return Require(Scenes::FindComponent<ChemicalsBrochure>(Inactive::Include)); }
};

TEST_F(BrochureTest, AChaptersButtonOpensTheReaderWhichStepsRoundTheSixteenChapters) {
    Router().ShowBrisholtBrochure();
    user.WaitFor("Brisol degreaser");
    EXPECT_EQ(Router().CurrentPage()->PageName(), "ChemicalsPage");
    EXPECT_EQ(Router().NavigationHistory().size(), 1u) << "the page has a back button";

    user.Tap("@Chapter16");
    user.WaitFor("Other information");
    EXPECT_TRUE(PanelSupervisor::IsPanelShowing(ChemicalsBrochure::PanelName));
    EXPECT_EQ(Reader().CurrentName(), "Brisol");
    EXPECT_TRUE(user.Sees("Identification")) << "the next chapter's caption";
    // Chapters count from 1 and wrap at both ends: Next leads from 16 to 1, then the two Previous
    // calls lead back to 16 and on to 15.
    Reader().Next();
    EXPECT_EQ(Reader().CurrentChapter(), 1);
    user.WaitFor("Hazards identificati...");
    Reader().Previous();
    Reader().Previous();
    EXPECT_EQ(Reader().CurrentChapter(), 15);
    EXPECT_EQ(ChemicalsBrochure::ChapterImageName("Brisol", 15), "safety/Images/Datablad_EN_Brisol_15");
    App::State::SetLanguage("norwegian");
    EXPECT_EQ(ChemicalsBrochure::ChapterImageName("Brisol", 15), "safety/Images/Datablad_NO_Brisol_15");
    Reader().Close();
    user.WaitUntilAbsent("@BrisholtBrochure/Next");
}

TEST_F(BrochureTest, APinchEnlargesTheDataSheetSoThatItScrollsFurther) {
    Router().ShowBrisholtBrochure();
    user.Tap("@Chapter1");
    user.WaitFor("Hazards identificati...");
    StepSeconds(1);
    const Ref<SceneObject> sheet = &Require(Scenes::FindComponent<PinchZoom>()).Object();
    const float before = sheet->GetRectTransform().LocalScale().x;
    user.Down({170, 480}, 1);
    user.Down({370, 480}, 2);
    StepSeconds(0.1);
    // The fingers start 200 pixels apart and end 400 apart, at x 70 and 470. Ten steps of a tenth
    // each, multiplied together, give 1.1^10, about 2.59, which is why the limit below is 2.5;
    // merely adding the tenths would give 2.
    for (int step = 1; step <= 10; ++step) {
        user.Move({170.0f - 10 * static_cast<float>(step), 480}, 1);
        user.Move({370.0f + 10 * static_cast<float>(step), 480}, 2);
        Step();
    }
    user.Up({70, 480}, 1);
    user.Up({470, 480}, 2);
    StepSeconds(0.5);
    // Each frame the fingers part by 20 pixels more, a tenth more at the default speed.
    EXPECT_GT(sheet->GetRectTransform().LocalScale().x, before * 2.5f);
    const Ref<ScrollView> scroll = sheet->Parent()->GetComponent<ScrollView>();
    EXPECT_LT(scroll->VisibleShare().x, 0.5f) << "the sheet is wider than the screen now";
}

TEST(BrochureCaptionTest, ATitleIsCutOnlyWhenLongerThanItsRoom) {
    EXPECT_EQ(ChemicalsBrochure::Shorten("Exactly twenty chars", 20), "Exactly twenty chars");
    EXPECT_EQ(ChemicalsBrochure::Shorten("Exactly twenty chars!", 20), "Exactly twenty chars...");
    // Characters are counted, not bytes: the ø takes two bytes in UTF-8, so a cut after 20 bytes
    // would lose the final "o". The dots come on top of the 20.
    EXPECT_EQ(ChemicalsBrochure::Shorten("Førstehjelpstiltak og å", 20), "Førstehjelpstiltak o...");
}

TEST_F(BrochureTest, LeavingThePageInEnglishGoesBackToNorwegian) {
    App::State::SetLanguage("norwegian");
    Router().ShowBrisholtBrochure();
    // False stands for a choice being switched off, which must leave the language alone.
    Page().SelectEnglish(false);
    EXPECT_EQ(App::State::Language(), "norwegian");
    Page().SelectEnglish(true);
    EXPECT_EQ(App::State::Language(), "english");
    Router().ShowHome();
    StepSeconds(1);
    EXPECT_EQ(App::State::Language(), "norwegian");

    // Here English is set past the page, whose own choice stays Norwegian, so leaving has nothing
    // to undo.
    Router().ShowBrisholtBrochure();
    Page().SelectNorwegian(true);
    App::State::SetLanguage("english");
    Router().ShowHome();
    StepSeconds(1);
    EXPECT_EQ(App::State::Language(), "english") << "chosen in Norwegian, leaving changes nothing";
}

}  // namespace
}  // namespace Praxim
