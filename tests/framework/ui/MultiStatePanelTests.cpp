/*
 * Drives a panel that slides between three places on the screen and hides beyond its edges. The
 * fixture writes each move's start and completion into one string, and the tests compare that
 * string and the callbacks' notes with the panel's rectangle after stepping time. Most of the
 * interest lies in moves that are interrupted: a new request takes over from where the panel is,
 * and the callback of the replaced move is never run. The last tests check the arc calculation and
 * the colours of the positions.
 */
#include "engine/ui/graphics/Canvas.h"
#include "framework/ui/panels/MultiStatePanel.h"
#include "tests/framework/ui/PanelTest.h"

namespace Praxim {
namespace {

using enum TransitionState;

/// A panel that can rest in the top left corner, the bottom right one or the middle.
class MultiStatePanelTest : public PanelTest {
protected:
    // The three targets come before the panel in the markup that refers to them, and Init runs
    // before the listeners are added, so the string records only what the tests do.
    void SetUp() override {
        Boot();
        Load(R"(<Object id="A" rect="top-left 100 100"/><Object id="B" rect="bottom-right 200 100"/>
                <Object id="C" rect="center 300 300"/>
                <Object name="Box" rect="center 50 50">
                  <MultiStatePanel>
                    <positions>
                      <PanelPosition positionTarget="@A" useSyncTarget="true"/>
                      <PanelPosition positionTarget="@B" useSyncTarget="true"/>
                      <PanelPosition positionTarget="@C" useSyncTarget="true"/>
                    </positions>
                  </MultiStatePanel>
                </Object>)");
        panel = canvas->Find("Box")->GetComponent<MultiStatePanel>();
        panel->Init();
        // A start is written as "from>to" and a completion as "from=to", where -1 stands for
        // hidden.
        panel->MoveStart().AddListener({this, [this](int from, int to) { moves += fmt::format("{}>{} ", from, to); }});
        panel->MoveComplete().AddListener(
            {this, [this](int from, int to) { moves += fmt::format("{}={} ", from, to); }});
    }

    Rect Place() const { return panel->GetRectTransform().WorldRect(); }

    Ref<MultiStatePanel> panel;
    std::string moves;
};

TEST_F(MultiStatePanelTest, EntersFromAnEdgeMovesBetweenPlacesAndLeaves) {
    panel->Show(0, ScreenEdge::Left, Note("shown"));
    // Already before the first frame the panel is placed wholly outside the left edge, so it does
    // not flash up at its old place.
    EXPECT_LT(Place().Max().x, 0);
    EXPECT_TRUE(panel->IsAnimating());
    StepSeconds(0.4);
    EXPECT_THAT(Place(), IsAt(0, 860, 100, 100));
    EXPECT_EQ(panel->CurrentPosition(), 0);

    // Moving to the present place runs the callback and logs a message, but starts no move, so the
    // string has no entry for it.
    panel->Move(0, Note("already"));
    panel->Move(1, Note("moved"));
    StepSeconds(0.4);
    // The screen is 540 wide and place B 200, so its left side is at 340. Once B is narrowed to
    // 100, the panel follows to 440.
    EXPECT_THAT(Place(), IsAt(340, 0, 200, 100));
    // A resting panel follows its place.
    canvas->Find("B")->GetRectTransform().SetSizeDelta({100, 100});
    Step();
    EXPECT_THAT(Place(), IsAt(440, 0, 100, 100));

    panel->Hide(ScreenEdge::Bottom, Note("hidden"));
    StepSeconds(0.4);
    EXPECT_LT(Place().Max().y, 0);
    EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_EQ(heard, "shown already moved hidden");
    EXPECT_EQ(moves, "-1>0 -1=0 0>1 0=1 1>-1 1=-1 ");
    EXPECT_EQ(log.Take("Ignoring move, panel is already at position 0."), 1);
}

TEST_F(MultiStatePanelTest, AMoveBackToWhereAMoveBeganTurnsThePanelRound) {
    // The last argument makes the panel appear at once, so start and completion are both noted
    // without a step.
    panel->Show(0, ScreenEdge::Left, {}, true);
    panel->Move(1, Note("never"));
    StepSeconds(0.1);
    panel->Move(0, Note("back"));
    EXPECT_EQ(heard, "");
    StepSeconds(0.4);
    EXPECT_THAT(Place(), IsAt(0, 860, 100, 100));
    EXPECT_EQ(heard, "back");
    EXPECT_EQ(panel->CurrentPosition(), 0);
    // The move to 1 never completes. The way back still counts from 0, the last place where the
    // panel rested, which gives "0>0" and then "0=0".
    EXPECT_EQ(moves, "-1>0 -1=0 0>1 0>0 0=0 ");
}

TEST_F(MultiStatePanelTest, StepsRoundItsPlacesOrHidesAfterTheLast) {
    // Going back from hidden wraps round to the last place. It is 300 square in the middle of 540
    // by 960, so its corner is at (120, 330).
    panel->PreviousPosition();
    StepSeconds(0.4);
    EXPECT_EQ(panel->State(), Shown);
    EXPECT_EQ(panel->CurrentPosition(), 2);
    EXPECT_THAT(Place(), IsAt(120, 330, 300, 300));

    panel->NextPosition();
    StepSeconds(0.1);
    // Counting goes on from where the move is going.
    panel->NextPosition();
    // The second step interrupts the move from 2 to 0, yet it is noted as "0>1": it counts from
    // the target of that move, although the panel never arrived there.
    StepSeconds(0.4);
    EXPECT_EQ(panel->CurrentPosition(), 1);
    // The second argument chooses what follows the last place. Here the panel only goes from 1 to
    // 2; the next call, with true, hides it instead of wrapping to 0.
    panel->NextPosition({}, false, true);
    panel->NextPosition(Note("hidden"), true, true);
    EXPECT_EQ(panel->State(), Hidden);
    EXPECT_EQ(heard, "hidden");
    EXPECT_EQ(moves, "-1>2 -1=2 2>0 0>1 0=1 1>2 1=2 2>-1 2=-1 ");
}

TEST_F(MultiStatePanelTest, AHideDuringAShowEndsItAndAShowDuringAHideStartsWhereThePanelIs) {
    panel->Show(Note("never"));
    StepSeconds(0.1);
    panel->Hide(Note("hidden"));
    StepSeconds(0.4);
    // A show that is cut short never reached place 0, so the hide runs from -1 to -1 and still
    // reports its start and completion.
    EXPECT_EQ(moves, "-1>0 -1>-1 -1=-1 ");
    EXPECT_EQ(heard, "hidden");

    panel->Show(2, ScreenEdge::Top, {}, true);
    panel->Hide(ScreenEdge::Right, Note("never"));
    StepSeconds(0.1);
    const float x = Place().x;
    // The top edge is named, but the panel is still partly on its way out to the right. It must
    // turn round from there and not jump above the screen first.
    panel->Show(2, ScreenEdge::Top, Note("back"));
    Step();
    EXPECT_NEAR(Place().x, x, 30);
    StepSeconds(0.28);
    EXPECT_EQ(heard, "hidden back");
    EXPECT_THAT(Place(), IsAt(120, 330, 300, 300));
}

TEST_F(MultiStatePanelTest, RefusesPlacesItDoesNotHaveBeforeAnythingChanges) {
    // Places run from 0 to 2, so 3 is just past the end. The check comes before any event or
    // change of state.
    EXPECT_THROW(panel->Show(3), ArgumentOutOfRangeException);
    EXPECT_THROW(panel->Move(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(panel->SyncToPosition(3), ArgumentOutOfRangeException);
    EXPECT_EQ(panel->State(), Hidden);
    EXPECT_EQ(moves, "");
}

TEST_F(MultiStatePanelTest, FindsTheClosestEdgeAndBendsItsArcs) {
    panel->Show(2, ScreenEdge::Closest, {}, true);
    const Vector3 centre = panel->GetTransform().Position();
    // A portrait screen's nearest edge to its middle is a side.
    EXPECT_GT(panel->GetWorldPositionBeyondScreenEdge(ScreenEdge::Closest, 10).x, 540 + 150);
    // For a target higher up the control point lies level with the start, so the arc goes sideways
    // first. For a lower one it lies straight below the start, so the arc drops first. The depth
    // is halfway between both ends.
    EXPECT_EQ(panel->GetBezierControlPoint(centre + Vector3(100, 50, 2)), centre + Vector3(100, 0, 1));
    EXPECT_EQ(panel->GetBezierControlPoint(centre + Vector3(100, -50, 0)), centre + Vector3(0, -50, 0));

    panel->ArcingMoves = true;
    panel->Move(0);
    StepSeconds(0.2);
    EXPECT_GT(Place().Center().y, 480);
    StepSeconds(0.2);
    EXPECT_THAT(Place(), IsAt(0, 860, 100, 100));
}

TEST_F(MultiStatePanelTest, KnowsItsCanvasParentAndBoundsAndArcsStopAtTheirEnd) {
    EXPECT_EQ(panel->Canvas(), canvas->GetComponent<Canvas>());
    EXPECT_EQ(panel->ParentRectTransform(), &canvas->GetRectTransform());
    // Syncing puts the panel into the place without showing it, so the bounds take B's 200 by 100.
    panel->SyncToPosition(1);
    const Bounds bounds = panel->GetBounds();
    EXPECT_EQ(bounds.Size(), Vector3(200, 100, 0));
    EXPECT_EQ(Vector2(bounds.Center), Place().Center());

    // Past its end an overshooting ease is held at the end of the curve.
    const Vector3 start(0, 0, 0), control(10, 0, 0), end(10, 10, 0);
    // Halfway along, the curve weighs start, control and end by 0.25, 0.5 and 0.25: x is 5 + 2.5 =
    // 7.5 and y is 2.5.
    EXPECT_EQ(ArcedMovePlugin::GetPoint(start, control, end, 0.5f), Vector3(7.5f, 2.5f, 0));
    EXPECT_EQ(ArcedMovePlugin::GetPoint(start, control, end, 1.3f), end);
    EXPECT_EQ(ArcedMovePlugin::GetPoint(start, control, end, -0.2f), start);
    ArcOptions options{.ControlPoint = control};
    options.Reset();
    EXPECT_EQ(options.ControlPoint, Vector3(0));
}

TEST_F(MultiStatePanelTest, APositionTakesAColourOfTheSetAndAnotherOneWhenAskedTo) {
    const auto& set = PanelPosition::DefaultColors;
    EXPECT_EQ(set[0], Color::FromBytes(51, 34, 136));
    // A position built from rectangle data has the clear colour until it is given one.
    EXPECT_EQ(PanelPosition(RectTransformData{}).HandleColor, Color::Clear());
    PanelPosition position;
    // One draw could pass by luck, so it is repeated. Each new colour must come from the set and
    // differ from the one before it.
    for (int i = 0; i < 20; ++i) {
        const Color before = position.HandleColor;
        position.SetRandomColor();
        EXPECT_NE(position.HandleColor, before);
        EXPECT_TRUE(std::ranges::count(set, position.HandleColor));
    }
}

}  // namespace
}  // namespace Praxim
