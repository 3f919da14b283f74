/*
 * Tests hover effects that blink a graphic or scale an object. Enter and exit are called by hand
 * through the handler interface, so no camera or raycast takes part, and stepping time then runs
 * the animations. Warnings about a setup that pointer events cannot reach are checked through the
 * log.
 */
#include "engine/markup/Markup.h"
#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/scene/hover/HoverEffects.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class HoverEffectsTest : public FrameworkTest {
protected:
    template <class T>
    static IHoverHandler& Handler(const Ref<T>& effect) {
        return *effect;
    }

    static PointerData At(Vector2 position) {
        PointerData pointer;
        pointer.Position = position;
        return pointer;
    }

    // This moves the pointer that the input reports and runs one frame; the tests still call enter
    // and exit themselves.
    void MovePointer(Vector2 position) {
        Input::Current().Post(PointerAction{PointerAction::Kind::Move, position});
        Step();
    }
};

TEST_F(HoverEffectsTest, AGraphicBlinksWhileHoveredAndRunsBackToItsColourOnASmoothStop) {
    const auto canvas = Markup::Create(R"(
        <Object name="Canvas"><Canvas/>
          <Object name="Smooth"><Image color="#FFFFFF"/><GraphicBlinkHoverEffect blinkColor="#000000"/></Object>
          <Object name="Sharp"><Image color="#FFFFFF"/>
            <GraphicBlinkHoverEffect blinkColor="#000000" isSmoothStopEnabled="false"/></Object>
        </Object>)");
    const auto smooth = canvas->Find("Smooth")->GetComponent<GraphicBlinkHoverEffect>();
    const auto sharp = canvas->Find("Sharp")->GetComponent<GraphicBlinkHoverEffect>();
    Handler(smooth).OnPointerEnter({});
    Handler(sharp).OnPointerEnter({});
    EXPECT_TRUE(smooth->IsBlinking());
    StepSeconds(0.5);
    // White fades evenly to black, so the red channel alone shows how far it is.
    const float dimmed = smooth->Target()->GetColor().r;
    EXPECT_LT(dimmed, 0.9f);

    Handler(smooth).OnPointerExit({});
    Handler(sharp).OnPointerExit({});
    // Without the smooth stop the colour is back at once, before a frame has run. The smooth one
    // goes on from its dimmed value and needs further steps.
    EXPECT_EQ(sharp->Target()->GetColor(), Color::White());
    EXPECT_FALSE(sharp->IsBlinking());
    Step();
    EXPECT_GT(smooth->Target()->GetColor().r, dimmed);
    EXPECT_LT(smooth->Target()->GetColor().r, 1);
    StepSeconds(1);
    EXPECT_EQ(smooth->Target()->GetColor(), Color::White());
    // A second wait shows that the blink has ended and does not dim again after reaching white.
    StepSeconds(1);
    EXPECT_EQ(smooth->Target()->GetColor(), Color::White());

    // Toggling starts it again from its own colour.
    smooth->ToggleBlinking();
    StepSeconds(1);
    EXPECT_LT(smooth->Target()->GetColor().r, 0.01f);
}

TEST_F(HoverEffectsTest, AnObjectGrowsUnderThePointerAndLeavingTwiceAtOneSpotWaitsForTheMouseToMove) {
    log.Allow("A collider is needed");
    const auto scaler = Add<HoverScaleObject>("Crate");
    // From a resting scale of 1 the factors 1, 1 and 2 lead to 2, 2 and 4: each counts double, so
    // a factor of 1 still grows the object.
    scaler->scaleFactors = {1, 1, 2};
    int grown = 0;
    scaler->events.OnAnimateInCompleted.AddListener({this, [&] { ++grown; }});
    Transform& transform = scaler->GetTransform();

    Handler(scaler).OnPointerEnter({});
    StepSeconds(0.6);
    EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 4));
    EXPECT_EQ(grown, 1);
    Handler(scaler).OnPointerExit(At({10, 10}));
    StepSeconds(0.3);
    EXPECT_EQ(transform.LocalScale(), Vector3(1, 1, 1));

    MovePointer({10, 10});
    Handler(scaler).OnPointerEnter({});
    StepSeconds(0.6);
    // This exit has the same position as the last one, so the object stays large. A move to (11,
    // 11), about 1.4 away, is too small to release it; (20, 11), about 10 away, lets it shrink.
    Handler(scaler).OnPointerExit(At({10, 10}));
    StepSeconds(0.3);
    EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 4));
    MovePointer({11, 11});
    StepSeconds(0.3);
    EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 4));
    MovePointer({20, 11});
    StepSeconds(0.3);
    EXPECT_EQ(transform.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(HoverEffectsTest, AnObjectThePointerCannotReachIsReportedAtCreation) {
    Markup::Create(R"(<Object name="Plain"><HoverScaleObject/></Object>)");
    // Take counts the matching lines and removes them, so each check sees just what was logged
    // since the one before.
    EXPECT_EQ(log.Take("A collider is needed on this object or its children to receive pointer events"), 1);
    Markup::Create(R"(<Object name="Door"><BoxCollider/><HoverScaleObject/></Object>)");
    EXPECT_EQ(log.Take("A PhysicsRaycaster was not found. One must be attached to a camera for this interaction effect "
                       "to function."),
              1);
    // The camera has to exist before the door, because the search for a raycaster happens when the
    // effect is created.
    Markup::Create(R"(<Object name="Camera"><Camera/><PhysicsRaycaster/></Object>)");
    Markup::Create(R"(<Object name="Door"><BoxCollider/><HoverScaleObject/></Object>)");
    EXPECT_EQ(log.Take("was not found"), 0);
}

}  // namespace
}  // namespace Praxim
