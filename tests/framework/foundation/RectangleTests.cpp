/*
 * Checks the geometry of interface rectangles and the tweens that move them. The fixture builds a
 * canvas from markup in which a 200 by 100 Parent, its lower left corner at (10, 20), holds a
 * stretched Box and a 40 by 20 Corner. Tests alter or animate these and compare world rectangles,
 * anchors and sizes. Animated tests start a tween, advance time with Step or StepSeconds and then
 * inspect the state; Step(30) is half a second. Callbacks made by Note leave letters in trace,
 * which shows the order in which tweens finish.
 */
#include "engine/scene/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/rectangles/OneShotRectTransformTween.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/foundation/rectangles/RectTweens.h"
#include "framework/foundation/tweening/TextExtensions.h"
#include "framework/foundation/tweening/TweenPreset.h"
#include "tests/framework/foundation/FoundationTest.h"

namespace Praxim {
namespace {

using namespace RectTransformExtensions;

MATCHER_P(IsNear, expected, "") {
    *result_listener << "at " << arg.x << ", " << arg.y;
    // Converting both sides to Vector2 means that only x and y are compared.
    return glm::distance(Vector2(arg), Vector2(expected)) < 0.01f;
}

MATCHER_P(Covers, expected, "") {
    *result_listener << fmt::format("{} {} {} {}", arg.x, arg.y, arg.width, arg.height);
    // The errors of two opposite corners are added, so a wrong size fails just as a wrong position
    // does.
    return glm::distance(arg.Min(), expected.Min()) + glm::distance(arg.Max(), expected.Max()) < 0.01f;
}

class RectangleTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        const Ref<SceneObject> root = Markup::Create(R"(<Object><Canvas/>
            <Object name="Parent" rect="bottom-left 200 100 10 20">
              <Object name="Box" rect="stretch 5 10"/>
              <Object name="Corner" rect="top-right 40 20" pivot="1 1"/>
            </Object></Object>)");
        parent = root->Find("Parent")->GetRectTransform();
        box = root->Find("Parent/Box")->GetRectTransform();
        corner = root->Find("Parent/Corner")->GetRectTransform();
        // Taken before a test touches the box, as the reference for checks that it has not moved.
        // It is 180 by 90 with its lower left corner at (20, 25).
        before = box->WorldRect();
    }

    Ref<RectTransform> parent, box, corner;
    Rect before;
};

TEST_F(RectangleTest, PivotAndAnchorsChangeWithoutMovingTheRectangle) {
    SetPivotWithoutMoving(*box, {0, 0.8f});
    EXPECT_THAT(box->WorldRect(), Covers(before));

    // Both inputs are out of order on purpose. The minimum y of -1 is clamped to 0, and the
    // maximum x of 0.1 lies below the minimum x of 0.3 and is raised to it.
    SetAnchorsWithoutMoving(*box, {0.3f, -1}, {0.1f, 0.6f});
    EXPECT_THAT(box->AnchorMin(), IsNear(Vector2(0.3f, 0)));
    EXPECT_THAT(box->AnchorMax(), IsNear(Vector2(0.3f, 0.6f)));
    EXPECT_THAT(box->WorldRect(), Covers(before));

    // The box starts 10 of 200 units in from the left and 5 of 100 up from the bottom, so both
    // minimum anchors become 0.05.
    MatchAnchorsToSize(*box);
    EXPECT_THAT(box->AnchorMin(), IsNear(Vector2(0.05f)));
    EXPECT_THAT(box->WorldRect(), Covers(before));

    // Anchors are fractions of a parent, so the root can only log a message; Take returns how many
    // matched.
    MatchAnchorsToSize(GetRootRectTransform(*box));
    EXPECT_EQ(log.Take("has no parent"), 1);
}

TEST_F(RectangleTest, PointsAreMeasuredAcrossSpaces) {
    EXPECT_THAT(GetScreenRect(*box), Covers(Rect{20, 25, 180, 90}));
    EXPECT_FLOAT_EQ(GetDistanceToPoint(*box, {20, 50}), 0);
    // The nearest point is the corner (20, 25), 3 across and 4 up, which gives 5. The point before
    // it lies on the left edge and gives 0.
    EXPECT_FLOAT_EQ(GetDistanceToPoint(*box, {17, 21}), 5);
    EXPECT_THAT(GetAnchorWorldPosition(*box, RectCorner::TopLeft), IsNear(Vector2(10, 120)));
    // The box's lower right corner is 190 of 200 and 5 of 100 units into the parent, hence (0.95,
    // 0.05).
    EXPECT_THAT(TransformAnchorCoordinate({1, 0}, *box, *parent), IsNear(Vector2(0.95f, 0.05f)));

    // The target is given in the parent's local space, while the check that follows is in world
    // space.
    SetLeftBottomPosition(*corner, parent->GetRect().Min());
    EXPECT_THAT(corner->WorldRect(), Covers(Rect{10, 20, 40, 20}));
    SetRightTopPosition(*corner, parent->GetRect().Max());
    EXPECT_THAT(corner->WorldRect().Max(), IsNear(parent->WorldRect().Max()));
    // A loose object has no canvas above it, and the screen rectangle cannot be worked out without
    // one.
    EXPECT_THROW(GetScreenRect(SceneObject::Create("Loose")->GetRectTransform()), InvalidOperationException);
}

TEST_F(RectangleTest, ASnapshotKnowsWhereItsRectangleWouldBe) {
    parent->SetLocalEulerAngles({0, 0, 30});
    SetPivotWithoutMoving(*box, {0.2f, 1});
    const auto snapshot = RectTransformData::Create(*box);
    // With the parent turned by 30 degrees an upright Rect cannot describe the box, so the four
    // corners are compared one by one.
    for (size_t i = 0; i < 4; ++i) EXPECT_THAT(snapshot.GetWorldRect(*parent)[i], IsNear(box->WorldCorners()[i]));

    // Passing false leaves the target's own anchors at (1, 1); the default call below copies them
    // too, after which the two snapshots are equal.
    RectTransformData::Apply(snapshot, *corner, false);
    EXPECT_EQ(corner->AnchorMin(), Vector2(1));
    RectTransformData::Apply(snapshot, *corner);
    EXPECT_EQ(RectTransformData::Create(*corner), snapshot);
}

TEST_F(RectangleTest, ATweenMovesTheEdgesStraightAndThenRemovesItself) {
    const Rect end = corner->WorldRect();
    TweenTo(*box, *corner, 1, Easing::Linear, Note('d'));
    Step(30);
    // A linear tween is half done after 30 steps, and both opposite corners should lie midway on
    // straight lines although the anchors and pivots of the two rectangles differ.
    const Rect halfway = Rect::FromCorners(Lerp(before.Min(), end.Min(), 0.5f), Lerp(before.Max(), end.Max(), 0.5f));
    EXPECT_THAT(box->WorldRect(), Covers(halfway));
    StepSeconds(1);
    EXPECT_THAT(box->WorldRect(), Covers(end));
    EXPECT_EQ(trace, "d");
    EXPECT_FALSE(box->GetComponent<OneShotRectTransformTween>());
}

TEST_F(RectangleTest, ASnapshotMeasuresItselfOrALiveRectangleAndRefusesAnUnknownCorner) {
    const auto data = RectTransformData::Create({0, 0}, {1, 1}, Vector2(0.5f), {-20, -10}, {}, {});
    EXPECT_EQ(data.Scale, Vector3(1));
    // Full stretch over 200 by 100 with a size delta of (-20, -10) gives 180 by 90, measured from
    // the central pivot. Corner's pivot is its upper right, so its own local rectangle starts at
    // (-40, -20).
    EXPECT_THAT(data.GetLocalRect(*parent), Covers(Rect{-90, -45, 180, 90}));
    EXPECT_THAT(RectTransformData::GetLocalRect(*parent, *corner), Covers(Rect{-40, -20, 40, 20}));
    // The maximum anchor comes before the minimum: (1 - 0.5) * 200 + 4 is 104, and (1 - 0) * 100 +
    // 0 is 100.
    EXPECT_EQ(RectTransformData::GetSize(*parent, {1, 1}, {0.5f, 0}, {4, 0}), Vector2(104, 100));
    EXPECT_THROW(data.GetAnchorWorldPosition(*parent, static_cast<RectCorner>(4)), ArgumentOutOfRangeException);
}

TEST_F(RectangleTest, ATweenKeepsTheScaleAndCanKeepTheSizeAndTwoRunSideBySide) {
    corner->SetLocalScale(Vector3(2));
    // The final true keeps the size out of this tween, so the resize tween started at 0.5 seconds
    // can own it. The resize ends at 0.7 and the move at 1.0, which is why trace reads r at 0.8
    // and rm at 1.1.
    box->Object().AddComponent<OneShotRectTransformTween>()->StartTween(*corner, 1, Easing::Linear, Note('m'), true);
    StepSeconds(0.5);
    box->Object().AddComponent<OneShotRectTransformTween>()->StartResizeTween(*corner, 0.2f, Easing::Linear, Note('r'));
    StepSeconds(0.3);
    EXPECT_EQ(trace, "r");
    EXPECT_EQ(box->SizeDelta(), corner->SizeDelta());
    StepSeconds(0.3);
    EXPECT_EQ(trace, "rm");
    EXPECT_EQ(box->AnchorMin(), corner->AnchorMin());
    EXPECT_EQ(box->LocalScale(), Vector3(1));
    EXPECT_FALSE(box->GetComponent<OneShotRectTransformTween>());

    box->Object().AddComponent<OneShotRectTransformTween>()->StartTween(RectTransformData::Create(*parent), 0.2f,
                                                                        MaterialEasing::Standard, nullptr, true);
    StepSeconds(0.3);
    // The size still equals Corner's although the target was Parent, because this tween was also
    // told to keep it.
    EXPECT_EQ(box->SizeDelta(), corner->SizeDelta());
}

TEST_F(RectangleTest, AnEdgeTweenCanWriteWholeNumbers) {
    const Vector2 start = box->OffsetMin();
    DOOffsetMin(*box, start + Vector2(10, 5), 1, true).SetEase(Ease::Linear);
    StepSeconds(0.33f);
    // A third of the way the unrounded offset would have moved by about (3.3, 1.7), so equality
    // with its rounded self shows that steps are snapped.
    EXPECT_EQ(box->OffsetMin(), glm::round(box->OffsetMin()));
    EXPECT_NE(box->OffsetMin(), start);
    StepSeconds(1);
    EXPECT_EQ(box->OffsetMin(), start + Vector2(10, 5));
}

TEST_F(RectangleTest, AnInactiveRectangleArrivesAtOnce) {
    box->Object().SetActive(false);
    corner->SetLocalScale(Vector3(2));
    // An inactive object gets the final placement and the callback within the call, with no step
    // taken. Scale is not carried over: Corner's is 2 and the box stays at 1.
    TweenToAsymmetric(*box, *corner, 1, MaterialEasing::Sharp, Note('d'));
    EXPECT_EQ(box->Placement(), corner->Placement());
    EXPECT_EQ(box->LocalScale(), Vector3(1));
    EXPECT_EQ(trace, "d");
}

TEST_F(RectangleTest, AGrowingRectangleLeadsWithItsHeight) {
    auto target = RectTransformData::Create(*corner);
    target.SizeDelta = {80, 80};
    TweenToAsymmetric(*corner, target, 0.3f, MaterialEasing::Deceleration);
    Step(3);
    // Three steps are 0.05 of 0.3 seconds. The width has not begun to change and is still exactly
    // 40, while the height is already growing.
    EXPECT_EQ(corner->SizeDelta().x, 40);
    EXPECT_GT(corner->SizeDelta().y, 20);
    StepSeconds(0.3);
    EXPECT_THAT(corner->SizeDelta(), IsNear(Vector2(80)));
}

TEST_F(RectangleTest, APresetFromAFileTimesATween) {
    WriteResource("Slow.xml", R"(<TweenPresetAsset>
        <presetData durationMode="Speed" easing="InQuad" delay="1"/></TweenPresetAsset>)");
    const TweenPreset preset = *Resources::Load<TweenPresetAsset>("Slow");
    preset.ApplyTo(Tweens::SizeDelta(*corner, Axis::Horizontal, 90, preset.CalculateDuration(50)));
    Step(120);
    // Two seconds pass and the delay takes the first. One second is half of the tween's time,
    // where InQuad has covered 0.5 * 0.5, a quarter of the 50 units between 40 and 90.
    EXPECT_NEAR(corner->SizeDelta().x, 40 + 50 / 4.0f, 0.01f);
}

TEST_F(RectangleTest, ALabelCountsFromWhatItShows) {
    const Ref<Text> label = box->Object().AddComponent<Text>();
    label->SetText("10");
    // The start value is parsed from the label's text, so half of the way from 10 to 30 shows 20.
    TextExtensions::CountToValue(*label, 30, 1).SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(label->GetText(), "20");
}

TEST(EasingTest, MaterialCurvesRiseSteadilyThroughTheirKnownPoints) {
    using enum MaterialEasing;
    const std::tuple<MaterialEasing, float, float> cases[]{
        {Standard, 0.5f, 0.776f}, {Deceleration, 0.25f, 0.578f}, {Acceleration, 0.5f, 0.325f}, {Sharp, 0.5f, 0.5f}};
    for (const auto& [easing, time, expected] : cases) {
        const EaseFunction ease = MaterialTweenEnumConverter::AsEaseFunction(easing);
        EXPECT_NEAR(ease(time, 1, 0, 0), expected, 0.002f);
        // The small allowance lets neighbouring samples be equal or differ by float rounding where
        // a curve is nearly flat.
        for (int step = 0; step < 1000; ++step) ASSERT_LT(ease(step, 1000, 0, 0), ease(step + 1, 1000, 0, 0) + 1e-6f);
        // A tween of zero duration counts as finished, so the curve gives 1 and not the result of
        // 0 / 0.
        EXPECT_EQ(ease(0, 0, 0, 0), 1);
    }
}

TEST(EasingTest, TheConvertersRefuseNumbersOutsideTheirEnumerations) {
    EXPECT_EQ(TweenEnumConverter::AsTweenEase(Easing::OutBack), Ease::OutBack);
    EXPECT_EQ(TweenEnumConverter::AsTweenLoopType(Looping::Yoyo), LoopType::Yoyo);
    EXPECT_THROW(TweenEnumConverter::AsTweenEase(static_cast<Easing>(99)), ArgumentOutOfRangeException);
    EXPECT_THROW(TweenEnumConverter::AsTweenLoopType(static_cast<Looping>(3)), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Praxim
