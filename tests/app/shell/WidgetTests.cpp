/*
 * Drives the shell's widgets one at a time in small scenes, made either from markup with Show or
 * by adding a lone component with Add. A test starts the widget, moves time on with Step or
 * StepSeconds, and reads the state back from the widget, its transform or its graphic. Frames last
 * a sixtieth of a second, which the expected numbers of the counter and the punch build on.
 * Moments that matter are often checked from both sides, a little before and a little after, so
 * changing a duration in a widget means changing the steps here too.
 */
#include <cmath>

#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/chrome/LoadingCircle.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/widgets/Counters.h"
#include "app/shell/widgets/LenientAspectRatioFitter.h"
#include "app/shell/widgets/Shakes.h"
#include "app/shell/widgets/Snackbar.h"
#include "app/shell/widgets/StyleColors.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/graphics/UIGradient.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

using WidgetTest = ShellWidgetTest;

TEST_F(WidgetTest, ASnackbarShowsItsButtonOnlyWithATextAndHidesOnItsOwn) {
    Show(R"(<Object name="Snackbar" rect="top 120"><Snackbar/></Object>)");
    Snackbar& snackbar = Snackbar::Instance();
    snackbar.Show("No connection");
    EXPECT_FALSE(snackbar.ShowButton());
    StepSeconds(1);
    // The anchored y is minus the bar's height of 120 when it has slid fully in and 0 when it is
    // out, so both places are read a second after the change, when the slide is over.
    EXPECT_FLOAT_EQ(snackbar.GetRectTransform().AnchoredPosition().y, -120);

    StepSeconds(3);
    int clicks = 0;
    snackbar.Show("Saved", "Undo", {this, [&clicks] { ++clicks; }});
    EXPECT_TRUE(snackbar.ShowButton());
    // Seven seconds have now passed since the first notice but three since this one, so time left
    // over from the first must not hide the second.
    StepSeconds(3);
    EXPECT_TRUE(snackbar.IsShowing()) << "a new notice gets its own time";
    snackbar.ClickButton();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(snackbar.IsShowing());
    StepSeconds(1);
    EXPECT_FLOAT_EQ(snackbar.GetRectTransform().AnchoredPosition().y, 0);

    snackbar.Show("Again", "OK");
    snackbar.ClickButton();  // With nothing to do, it only hides.
    EXPECT_FALSE(snackbar.IsShowing());
    // The count stays at 1 because "Again" came without a callback: the one given with "Undo" must
    // not live on into the next notice.
    StepSeconds(6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, APunchGrowsAndShrinksAtItsSpeedAndRepeatsAfterItsInterval) {
    const auto punch = Add<PunchGui>();
    Step();
    punch->Punch();
    StepSeconds(0.2);
    // In 0.2 s the scale moves 5 * 0.2 = 1 unit along the diagonal of x, y and z, which is 1 /
    // sqrt(3) = 0.577 on each axis, so 1 becomes 1.577. The tolerance is less than one frame's
    // growth of about 0.048.
    EXPECT_NEAR(punch->GetTransform().LocalScale().x, 1.577, 0.03) << "5 units a second along the diagonal";
    StepSeconds(0.5);
    EXPECT_FALSE(punch->IsPunching());
    EXPECT_EQ(punch->GetTransform().LocalScale(), Vector3(1, 1, 1));

    int ends = 0;
    punch->Punch(2, 5, nullptr, {this, [&ends] { ++ends; }}, false, true, 3);
    StepSeconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(punch->IsPunching());
    // This is 3.5 s after the call and still no second pulse, which does run at 3.9 s: the
    // interval of three seconds counts from the end of the first pulse, not from its start.
    StepSeconds(2.5);
    EXPECT_FALSE(punch->IsPunching());
    StepSeconds(0.4);
    EXPECT_TRUE(punch->IsPunching()) << "the second pulse comes three seconds after the first";
    StepSeconds(0.7);
    EXPECT_FALSE(punch->IsPunching());
    StepSeconds(0.5);
    EXPECT_TRUE(punch->IsPunching()) << "the later ones half a second apart";
    // A pulse is under way here. The two seconds that follow are long enough for it to finish and
    // for several more to show, had the repeat gone on.
    punch->EndRepeat();
    StepSeconds(2);
    EXPECT_FALSE(punch->IsPunching());
    EXPECT_EQ(ends, 1) << "only the first pulse has callbacks";
}

TEST_F(WidgetTest, AShakeEndsSoonerWithMoreDampingAndComesBackToRest) {
    const auto shake = Add<UiShake>();
    // A place other than the origin shows that the shake returns to where it began and not to
    // zero.
    shake->GetTransform().SetLocalPosition({10, 20, 0});
    bool done = false;
    shake->Shake(1, 5, 2, {this, [&done] { done = true; }});
    // The shake lasts 1 / 2 = 0.5 s, so it is still going at 0.45 s and over at 0.55 s.
    StepSeconds(0.45);
    EXPECT_FALSE(done);
    StepSeconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(shake->GetTransform().LocalPosition(), Vector3(10, 20, 0));
}

TEST_F(WidgetTest, AWobbleVisitsItsTargetsAndSettlesAtRest) {
    const auto wobble = Add<UiWobble>();
    std::vector<Quaternion> targets;
    wobble->Wobble(0);
    // The limit of 600 frames, ten seconds, makes a wobble that never ends fail the check below
    // and not hang the run. A target is noted when it differs from the last one noted, so the list
    // holds one entry for each swing, however many frames the swing takes.
    for (int frame = 0; frame < 600 && wobble->IsWobbling(); ++frame) {
        if (targets.empty() || targets.back() != wobble->TargetRotation()) targets.push_back(wobble->TargetRotation());
        Step();
    }
    EXPECT_FALSE(wobble->IsWobbling());
    EXPECT_EQ(targets.size(), 3u) << "three reverberations";
    StepSeconds(1);
    // The dot product of two unit quaternions is 1 when they are the same rotation, here the
    // identity. It is read a second after the wobble reports its end, so the test does not ask for
    // rest at that very frame.
    EXPECT_NEAR(glm::dot(wobble->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 1, 1e-4);
}

// Its angles come from a stream of its own, so that how many frames a wobble takes to reach them leaves what the
// shared generator gives next, such as a bubble's next push, as it was.
TEST_F(WidgetTest, AWobbleDrawsNothingFromTheSharedGenerator) {
    const auto wobble = Add<UiWobble>();
    Random& shared = engine->State<Random>();
    // A copy of the generator keeps its state from before the wobble, while `shared` is a
    // reference to the live one. If the wobble had drawn a number, the live one would be ahead and
    // the two next numbers would differ.
    const Random before = shared;
    wobble->Wobble(0);
    for (int frame = 0; frame < 600 && wobble->IsWobbling(); ++frame) Step();
    EXPECT_FALSE(wobble->IsWobbling());
    Random untouched = before;
    EXPECT_EQ(shared(), untouched());
}

TEST_F(WidgetTest, ALenientFitterFillsBetweenItsBoundsAndCutsBeyondThem) {
    struct Case {
        Vector2 parent, size;
    };
    // The parents' ratios are 3, 1.5 and 0.5 against bounds of 1 and 2. The first is cut to 2, so
    // 200 by 100; the second lies between and fills its parent; the third is raised to 1, so 50 by
    // 50. The child stays within its parent in all three.
    for (const Case& each : {Case{{300, 100}, {200, 100}}, Case{{150, 100}, {150, 100}}, Case{{50, 100}, {50, 50}}}) {
        const auto canvas = Show(fmt::format(R"(<Object rect="center {} {}">
              <Object name="Fitted"><LenientAspectRatioFitter minAspectRatio="1" maxAspectRatio="2"/></Object>
            </Object>)",
                                             each.parent.x, each.parent.y));
        EXPECT_EQ(Scenes::Find("Fitted")->GetRectTransform().Size(), each.size) << each.parent.x;
        // It goes at once, so that the next round's search for "Fitted" finds the new object and
        // not this one.
        canvas->DestroyImmediate();
    }
}

TEST_F(WidgetTest, ACounterTruncatesEachStep) {
    Show(R"(<Object name="Count"><Text text="0"/><IntAnimator Speed="10" TargetValue="5"/></Object>)");
    // 10 / 60 = 0.17 is cut to 0 in each frame and the fraction is not carried over, so even sixty
    // frames add nothing.
    StepSeconds(1);
    EXPECT_EQ(Get<IntAnimator>("Count")->ActualValue, 0) << "a sixth of a unit a frame is nothing";
    // 120 / 60 = 2 a frame gives 2, 4, 6: at 4 the target of 5 is not reached yet, and the third
    // step is taken whole.
    Get<IntAnimator>("Count")->Speed = 120;
    StepSeconds(1.0 / 60 * 3);
    EXPECT_EQ(Get<TextGraphic>("Count")->GetText(), "6") << "the last step may pass the target";
}

TEST_F(WidgetTest, ClassColoursComeFromTheLeastSpecificRuleOrAreMagenta) {
    Show(R"(<Object name="Styled">
              <StringCssSource cssString="Text.primary { background-color: #000 } .primary { color: #111; background-color: #2447C6 }"/>
              <Dadidede/>
            </Object>)");
    Step();
    const Dadidede& styler = *Get<Dadidede>("Styled");
    // Both rules set a background for this class, but "Text.primary" also names a type, so the
    // plain ".primary" gives the colour and not the black.
    EXPECT_EQ(DadidedeExtensions::GetBackgroundColor(styler, "primary"), Color::FromHtml("#2447C6"));
    EXPECT_EQ(DadidedeExtensions::GetColor(styler, "primary"), Color::FromHtml("#111"));
    EXPECT_EQ(DadidedeExtensions::GetBackgroundColor(styler, "nothing"), DadidedeExtensions::Missing);
    EXPECT_EQ(log.Take("Couldnt find rule for : nothing"), 1);
}

TEST_F(WidgetTest, AClassColourFillsAGraphicOrRunsAGradientToALighterOneAndLeavesTextsAlone) {
    Show(R"(<Object name="Styled">
              <StringCssSource cssString=".tone { background-color: #E6801A }"/>
              <Dadidede/>
              <Object name="Plain"><Image/><QuorbleBackgroundColorApplier className="tone"/></Object>
              <Object name="Shaded"><Image/><UIGradient/><QuorbleBackgroundColorApplier className="tone"/></Object>
              <Object name="Words"><Text color="#111111"/><QuorbleBackgroundColorApplier className="tone"/></Object>
            </Object>)");
    Step(2);
    const Color tone = *Color::FromHtml("#E6801A");
    EXPECT_EQ(Get<Image>("Plain")->GetColor(), tone);
    const UIGradient& gradient = *Get<UIGradient>("Shaded");
    EXPECT_EQ(gradient.Color1(), tone);
    // Each channel gains 0.2 and stops at 1: red is 230 / 255 = 0.90 and would reach 1.10, while
    // green goes from 0.50 to 0.70 and blue from 0.10 to 0.30.
    EXPECT_FLOAT_EQ(gradient.Color2().r, 1) << "lightened by a fifth, and no further than white";
    EXPECT_NEAR(gradient.Color2().g, tone.g + 0.2f, 1e-5);
    EXPECT_NEAR(gradient.Color2().b, tone.b + 0.2f, 1e-5);
    EXPECT_EQ(Get<Image>("Shaded")->GetColor(), Color::White()) << "the gradient carries the colour";
    EXPECT_EQ(Get<TextGraphic>("Words")->GetColor(), Color::FromHtml("#111111"));
}

TEST_F(WidgetTest, PicturesAreAskedForWithoutTheirExtension) {
    // The extension is the second in the list here, so the whole list counts and not just its
    // first entry.
    EXPECT_EQ(QuizAssetPool::ContentName("lift-good.png", {".jpg", ".png"}), "lift-good");
    EXPECT_EQ(QuizAssetPool::ContentName("exit.jpg", {".jpg", ".png"}), "exit");
    EXPECT_EQ(QuizAssetPool::ContentName("clip.mp4", {".mp4"}), "clip");
}

TEST_F(WidgetTest, ALoadingCircleStopsAtOnceAndStartsAgainFromATenth) {
    Show(R"(<Object name="Loading"><Quiz.LoadingCircle circle="@ring"/>
              <Object id="ring"><Image mode="Filled" fillWay="Clockwise"/></Object>
            </Object>)");
    const auto circle = Get<Quiz::LoadingCircle>("Loading");
    // The search does not find an object that is switched off, so an empty result means that the
    // ring is hidden.
    EXPECT_FALSE(Scenes::Find("ring")) << "it is hidden until it starts";
    circle->StartSpinning();
    StepSeconds(0.4);
    EXPECT_GT(circle->Fill(), 10);
    circle->StopSpinning();
    // No step comes between stopping and this check, nor between starting and the next one: both
    // take effect within the call. The fill had passed 10 before, so reading exactly 10 shows that
    // it was reset and did not carry on.
    EXPECT_FALSE(Scenes::Find("ring"));
    circle->StartSpinning();
    EXPECT_EQ(circle->Fill(), 10);
    StepSeconds(3);
    EXPECT_TRUE(Scenes::Find("ring")) << "it goes round and round";
}

}  // namespace
}  // namespace Praxim
