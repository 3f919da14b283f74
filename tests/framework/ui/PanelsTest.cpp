/*
 * Runs panels through showing, hiding, turning round and resizing, both directly and by name
 * through the registry. Most tests load markup, start a transition, step part of the way and
 * compare state, rectangle or alpha with worked-out values, then step past the end. Callbacks
 * write to the shared `heard` string, so its words prove which ones ran and in what order. The
 * last test plays a table of slideshow options against strings of steps.
 */
#include "engine/ui/graphics/Graphic.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"
#include "framework/ui/panels/ObservablePanel.h"
#include "framework/ui/panels/PanelSupervisor.h"
#include "framework/ui/panels/TwoStatePanel.h"
#include "tests/framework/ui/PanelTest.h"

namespace Praxim {
namespace {

using enum TransitionState;
using namespace PanelSupervisor;

TEST_F(PanelTest, TheRegistryHidesPanelsAndShowsThoseThatAskPreferringTheMobileOne) {
    Load(R"(<Object name="Menu"><FullscreenPanel showOnStart="true" instantShowOnStart="true"/></Object>
            <Object name="MenuMobile" active="false"><FullscreenPanel/></Object>
            <Object name="Loose"><FullscreenPanel isSupervised="false" showOnStart="true"/></Object>)");
    // Menu is the one that asks to be shown, yet its Mobile twin appears, although it was loaded
    // inactive. The plain name still answers for the pair, as the IsPanelShowing check confirms.
    EXPECT_EQ(At<FullscreenPanel>("MenuMobile").State(), Shown);
    EXPECT_FALSE(canvas->Find("Menu")->ActiveSelf());
    EXPECT_TRUE(IsPanelShowing("Menu"));
    EXPECT_FALSE(PanelExists("Loose"));
    // Being unsupervised, Loose is not in the registry, and showOnStart alone does not open it.
    EXPECT_EQ(At<FullscreenPanel>("Loose").State(), Hidden);
    EXPECT_TRUE(ShowPanel("Loose").IsPending());
}

TEST_F(PanelTest, ANameBelongsToItsFirstPanelForAsLongAsThatLives) {
    Load(R"(<Object name="Twin"><FullscreenPanel/></Object><Object name="Twin"><FullscreenPanel/></Object>
            <Object name="Asleep" active="false"><FullscreenPanel/></Object>)");
    const Ref<SceneObject> first = canvas->Child(0);
    // The second Twin never owned the name, so destroying it must not remove the first one's
    // entry.
    canvas->Child(1).DestroyImmediate();
    EXPECT_EQ(GetPanel("Twin"), first->GetComponent<FullscreenPanel>());

    const Ref<FullscreenPanel> successor = Instantiate(first, canvas)->GetComponent<FullscreenPanel>();
    successor->Object().SetName("Twin");
    EXPECT_FALSE(AddPanel(*successor));
    // Destroy has not been followed by a step here, yet the name is free already: a panel marked
    // for destruction no longer holds it.
    first->Destroy();
    EXPECT_TRUE(AddPanel(*successor));
    // This panel was never active, and its entry must still go when it is destroyed.
    canvas->Find("Asleep")->Destroy();
    Step();
    EXPECT_FALSE(PanelExists("Asleep"));

    // The copy was made from a hidden panel and may have taken over its blocked input, so showing
    // it has to open the canvas group again.
    successor->Init();
    ShowPanel("Twin", nullptr, true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(successor->Object())) << "the copy of a hidden panel";
}

TEST_F(PanelTest, EveryRequestThroughTheRegistryIsAnsweredWhenThePanelIsThere) {
    Load(R"(<Object name="Page"><FullscreenPanel offScreenOrigin="Right"/></Object>)");
    EXPECT_TRUE(HidePanel("Page").IsResolved());
    // Both requests share one transition, and both promises settle at its end. Calling the panel
    // directly is different: a repeated Hide there drops its callback.
    const Promise first = ShowPanel("Page"), second = ShowPanel("Page");
    StepSeconds(0.3);
    EXPECT_TRUE(first.IsPending() && second.IsPending());
    StepSeconds(0.1);
    EXPECT_TRUE(first.IsResolved() && second.IsResolved());

    // The two times add up to three seconds: nothing is heard at 2.9, and the word is there by
    // 3.1.
    HidePanelDelayed("Page", 1, Note("hidden"), 2.0f);
    StepSeconds(2.9);
    EXPECT_EQ(heard, "");
    StepSeconds(0.2);
    EXPECT_EQ(heard, "hidden");
}

TEST_F(PanelTest, AFullscreenPanelTurnedRoundGoesBackAsFastAsItCame) {
    Load(R"(<Object name="Page"><FullscreenPanel offScreenOrigin="Right" easeType="Linear" transitionDuration="1"
                                                 useTransitionFade="true" flipDirection="Vertical"/></Object>)");
    auto& page = At<FullscreenPanel>("Page");
    page.Events().OnShowStart.AddListener(Note("start"));
    page.Events().OnHideComplete.AddListener(Note("event"));
    page.Show(Note("shown"));
    // 24 frames are 0.4 of the one-second linear transition. What remains is 0.6 of the way, so x
    // is 0.6 * 540 = 324 and the angle 0.6 * 90 = 54, while alpha has reached 0.4.
    Step(24);
    EXPECT_NEAR(At("Page").AnchoredPosition().x, 324, 0.1);
    EXPECT_NEAR(At("Page").LocalEulerAngles().y, 54, 0.5);
    EXPECT_NEAR(page.GetCanvasGroup().Alpha(), 0.4, 0.01);

    page.Hide(Note("hidden"));
    page.Hide(Note("ignored"));
    // The way back takes the 24 frames spent coming in, not a full second: after 23 it is still
    // hiding, after 25 it is done.
    Step(23);
    EXPECT_EQ(page.State(), HideTransition);
    Step(2);
    // "shown" is missing because that transition never finished, and "ignored" because a hide was
    // already running. The event fires before the callback.
    EXPECT_EQ(heard, "start event hidden");
    EXPECT_FALSE(page.Object().ActiveSelf());
}

TEST_F(PanelTest, APanelComingInAgainLetsNoTapThroughToWhatLiesBelow) {
    Load(R"(<Object name="Below"><Image/></Object>
            <Object name="Veil"><FullscreenPanel transitionDuration="1" useTransitionFade="true"/><Image/></Object>)");
    auto& veil = At<FullscreenPanel>("Veil");
    // The first graphic at the middle of the screen is the one that would receive a tap there.
    const auto topmost = [] { return CanvasSystem::Current().GraphicsAt({270, 480}).at(0)->Object().Name(); };
    // The second round starts from whatever the first hide left in the canvas group, which a first
    // showing cannot test.
    for (int round = 0; round < 2; ++round) {
        veil.Show();
        StepSeconds(0.5);
        EXPECT_EQ(topmost(), "Veil") << "round " << round;
        EXPECT_FALSE(CanvasGroup::AllowsInteraction(veil.Object())) << "its own controls wait for it to arrive";
        StepSeconds(0.6);
        EXPECT_TRUE(CanvasGroup::AllowsInteraction(veil.Object()));
        veil.Hide();
        StepSeconds(0.5);
        EXPECT_EQ(topmost(), "Below") << "a panel on its way out lets taps through";
        StepSeconds(0.6);
    }
}

TEST_F(PanelTest, APanelThatItsHideCallbackShowsAgainStaysActive) {
    Load(R"(<Object name="Page"><FullscreenPanel offScreenTarget="Left"/></Object>)");
    auto& page = At<FullscreenPanel>("Page");
    page.Show(nullptr, true);
    // The callback shows the panel while its hide is finishing. If the hide switched the object
    // off after calling back, it would undo this Show.
    page.Hide({this, [&] { page.Show(); }});
    StepSeconds(1);
    EXPECT_TRUE(page.Object().ActiveSelf());
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(page.Object()));
    EXPECT_THAT(At("Page").WorldRect(), IsAt(0, 0, 540, 960));
}

TEST_F(PanelTest, AHiddenPanelStaysOffAGrowingScreenAndASheetSlidesOverItsBackground) {
    Load(R"(<Object name="Page"><FullscreenPanel offScreenOrigin="Right" deactivateOnHide="false"/></Object>
            <Object name="Dim"><FullscreenPanel offScreenOrigin="Bottom" content="@Sheet"/>
              <Object id="Sheet" rect="bottom 300"/></Object>)");
    ShowPanel("Page", nullptr, true);
    // Hidden but still active, the page stays laid out beyond the right edge. When the screen
    // grows to 900 wide it must move from 540 to 900, or a strip of it would come into view.
    HidePanel("Page", nullptr, true);
    ShowPanel("Dim");
    Step(3);
    CanvasSystem::Current().SetScreenSize({900, 1200});
    EXPECT_THAT(At("Page").WorldRect(), IsAt(900, 0, 900, 1200));
    EXPECT_THAT(At("Dim").WorldRect(), IsAt(0, 0, 900, 1200));
    // Below -300 the sheet, 300 high, is still wholly under the screen, while its background
    // already fills it.
    EXPECT_LT(At("Dim/Sheet").WorldRect().y, -300);
    StepSeconds(0.4);
    EXPECT_THAT(At("Dim/Sheet").WorldRect(), IsAt(0, 0, 900, 300));
}

TEST_F(PanelTest, ATwoStatePanelGrowsOutOfAReferenceElsewhereAndShrinksBackIntoIt) {
    Load(R"(<Object name="Bar" rect="top 100"><Object id="Button" rect="center-right 60 40"/></Object>
            <Object name="Card" rect="center 300 200">
              <TwoStatePanel startRectTransformReference="@Button" useTransitionFade="true"/></Object>)");
    auto& card = At<TwoStatePanel>("Card");
    card.Show(Note("shown"));
    // Unlike a repeated Hide on a fullscreen panel, this second Show calls back immediately, so
    // its word comes before "shown".
    card.Show(Note("at once"));
    // No step has run yet, and the card already covers the button: 540 - 60 = 480 across, and
    // centred in the bar from 860 to 960, so 890 up.
    EXPECT_THAT(At("Card").WorldRect(), IsAt(480, 890, 60, 40));
    StepSeconds(0.4);
    EXPECT_THAT(At("Card").WorldRect(), IsAt(120, 380, 300, 200));
    EXPECT_EQ(heard, "at once shown");

    // The button moves with the wider screen to 640 - 60 = 580. The card has to shrink to that
    // place, not to the one it grew from.
    CanvasSystem::Current().SetScreenSize({640, 960});
    card.Hide({this, [&] { EXPECT_FALSE(card.Object().ActiveSelf()); }});
    StepSeconds(0.4);
    EXPECT_THAT(At("Card").WorldRect(), IsAt(580, 890, 60, 40));
    EXPECT_EQ(card.GetCanvasGroup().Alpha(), 0);
}

// A two-state panel that its parent's layout places, such as a row of badges in a column, fades in and out where the
// layout puts it and keeps the size that the layout gives it.
TEST_F(PanelTest, ATwoStatePanelInALayoutStaysWhereTheLayoutPutsIt) {
    Load(R"(<Object name="Column" rect="stretch"><VerticalLayout padding="20" spacing="10"/>
              <Object name="Top"><LayoutElement height="100"/></Object>
              <Object name="Row"><TwoStatePanel useTransitionFade="true"/><LayoutElement height="40"/></Object>
            </Object>)");
    auto& row = At<TwoStatePanel>("Column/Row");
    // In a column of 540 by 960 the row belongs at x 20, 500 wide, with its lower edge at 960 - 20
    // - 100 - 10 - 40 = 790.
    const auto expectPlaced = [this] {
        const Rect column = At("Column").WorldRect();
        EXPECT_THAT(At("Column/Row").WorldRect(),
                    IsAt(column.x + 20, column.y + column.height - 20 - 100 - 10 - 40, column.width - 40, 40));
    };
    row.Show();
    StepSeconds(0.4);
    expectPlaced();
    row.Hide();
    StepSeconds(0.4);
    row.Show();
    // A single frame into the second show, the place and size must hold during the transition too,
    // not just at its end.
    Step();
    expectPlaced();
}

TEST_F(PanelTest, AViewModelShowsThroughItsPanelOrElseItsSwitch) {
    struct View final : ObservablePanel {};
    Load(R"(<Object name="Page"><FullscreenPanel/></Object><Object name="Plain"/>)");
    canvas->Find("Page")->AddComponent<View>()->Show();
    EXPECT_EQ(At<FullscreenPanel>("Page").State(), ShowTransition);
    canvas->Find("Plain")->AddComponent<View>()->Hide();
    EXPECT_FALSE(canvas->Find("Plain")->ActiveSelf());
}

TEST_F(PanelTest, ASlideshowStepsAsItsOptionsSay) {
    // In `steps`, n is next, p previous, s stop, r restart, and a digit goes to that slide. An
    // outcome joins the slide's name to the first letter of its side, so "bL" is slide b from the
    // left, and "-" means that no slide shows.
    struct Case {
        std::string_view options, steps, outcomes;
    };
    // After each step: the slide that is showing, and the side that it came from.
    const Case cases[] = {
        {"", "pnnnnp", "- aR bR cR cR bL"},
        {R"(loopAround="true")", "pnp", "cL aR cL"},
        {R"(addEmptyEndSlides="true" startIndex="9")", "nnnppppn", "cR - - cL bL aL - aR"},
        {R"(addEmptyEndSlides="true" startIndex="9")", "nnsnp", "cR - - cR bL"},
        {R"(startAutomatically="true" orientation="Vertical")", "20r", "cT aB aT"},
        {R"(noMovement="true")", "nn", "aN bN"},
    };
    for (const Case& test : cases) {
        // Each case boots afresh, so no slide or position carries over. The fixture's `heard` is
        // cleared separately below.
        Boot();
        Load(fmt::format(R"(<FullscreenPanelSlideshow slides="@a, @b, @c" {0}/><Object id="a">{1}</Object>
                            <Object id="b">{1}</Object><Object id="c">{1}</Object>)",
                         test.options, "<FullscreenPanel/>"));
        auto& show = *canvas->GetComponent<FullscreenPanelSlideshow>();
        heard.clear();
        for (const char step : test.steps) {
            if (step == 'n') show.NextSlide();
            if (step == 'p') show.PreviousSlide();
            if (step == 's') show.Stop();
            if (step == 'r') show.Restart();
            // Digits sort before letters, so the comparison picks out the digits alone.
            if (step <= '9') show.GoToSlide(step - '0');
            // Long enough for a transition to end, so the slide that left is inactive and no
            // longer found among the children.
            StepSeconds(0.4);
            std::string showing;
            for (const auto& slide : canvas->GetComponentsInChildren<FullscreenPanel>()) {
                showing += slide->Object().Name() + Value(slide->OffScreenOrigin).ToString().front();
            }
            Note(showing.empty() ? "-" : showing)();
        }
        EXPECT_EQ(heard, test.outcomes) << test.options;
        // Three slides make 2 the last index. A startIndex of 9 is brought down to it in the cases
        // above, but GoToSlide refuses what is out of range.
        EXPECT_THROW(show.GoToSlide(3), ArgumentOutOfRangeException);
    }
}

}  // namespace
}  // namespace Praxim
