/*
 * Sends simulated pointer input at a scene with one box before a camera and checks which objects
 * hear of it. The Touchable handlers append to the Heard state held by the engine, so a test reads
 * the sequence as one string and clears it between steps. The last test leaves the 3D scene and
 * casts into 2D colliders on a canvas.
 */
#include "engine/physics2d/Colliders2D.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/Camera.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

/// What the pointer did to objects, in order.
struct Heard {
    std::string text;
    /// The hovered objects of each enter.
    std::vector<std::vector<std::string>> hovered;
};

struct Touchable : Component, IPressHandler, IClickHandler, IHoverHandler {
    void OnPointerDown(const PointerData&) override { Say("down"); }
    void OnPointerUp(const PointerData&) override { Say("up"); }
    void OnPointerClick(const PointerData&) override { Say("click"); }
    void OnPointerEnter(const PointerData& pointer) override {
        Say("enter");
        // Every enter call adds its own list, so a tap that enters crate and then body adds two.
        auto& names = Engine::Current().State<Heard>().hovered.emplace_back();
        for (const auto& object : pointer.HoveredObjects) names.push_back(object->Name());
    }
    void OnPointerExit(const PointerData&) override { Say("exit"); }

    void Say(const std::string& what) { Engine::Current().State<Heard>().text += Object().Name() + "." + what + " "; }
};

class PointerOn3DTest : public ScreenTest {
protected:
    static constexpr Vector2 Centre{270, 480}, Corner{10, 10};

    void SetUp() override {
        ScreenTest::SetUp();
        const auto eye = SceneObject::Create("eye");
        eye->AddComponent<Camera>();
        raycaster = eye->AddComponent<PhysicsRaycaster>();
        // body has a handler but no collider, so what it hears can come only through its child
        // crate.
        const auto body = SceneObject::Create("body");
        body->AddComponent<Touchable>();
        const auto crate = SceneObject::Create("crate", body);
        crate->GetTransform().SetPosition({0, 0, 5});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Touchable>();
    }

    static std::string& Said() { return Engine::Current().State<Heard>().text; }

    Ref<PhysicsRaycaster> raycaster;
};

TEST_F(PointerOn3DTest, AClickReachesAnObjectWithACollider) {
    user.TapAt(Centre);
    // Hovering covers the parent too, child first, while down, up and click stop at crate, the
    // nearest handler. The tap ends with exits; a mouse that is released stays over the object.
    EXPECT_EQ(Said(), "crate.enter body.enter crate.down crate.up crate.click crate.exit body.exit ");
    Said().clear();
    user.Move(Centre, MousePointer);
    EXPECT_EQ(Said(), "crate.enter body.enter ");
    // Clearing the text leaves the lists alone, so this covers four of them: two from the tap and
    // two from the move.
    EXPECT_THAT(Engine::Current().State<Heard>().hovered, testing::Each(testing::ElementsAre("crate", "body")));
    Said().clear();
    user.Move(Corner, MousePointer);
    EXPECT_EQ(Said(), "crate.exit body.exit ");
    EXPECT_EQ(EventSystem::ObjectAt(Corner), nullptr);
}

TEST_F(PointerOn3DTest, TheUserInterfaceInFrontTakesTheClickInstead) {
    Show(R"(<Object name="panel" rect="stretch"><HitArea/></Object>)");
    Scenes::Find("panel")->AddComponent<Touchable>();
    user.TapAt(Centre);
    EXPECT_EQ(Said(), "panel.enter panel.down panel.up panel.click panel.exit ");
}

TEST_F(PointerOn3DTest, WithoutAnEnabledRaycasterOrOnAnotherLayerTheObjectIsNotSeen) {
    raycaster->SetEnabled(false);
    EXPECT_EQ(EventSystem::ObjectAt(Centre), nullptr);
    raycaster->SetEnabled(true);
    EXPECT_EQ(EventSystem::ObjectAt(Centre)->Name(), "crate");
    // ~1u clears bit 0 and keeps the other 31 bits. crate was given no layer, so it is bit 0 that
    // lets the raycaster see it.
    raycaster->EventMask = ~1u;
    EXPECT_EQ(EventSystem::ObjectAt(Centre), nullptr);
}

TEST_F(PointerOn3DTest, ASourceOfTheMousePositionStandsInForTheMouse) {
    bool locked = true;
    // The lambda holds locked by reference, so changing the variable later changes the answer
    // without setting a new source. An empty optional gives the mouse its own position back.
    EventSystem::Current().SetMousePositionSource(
        {this, [&]() -> std::optional<Vector2> { return locked ? std::optional(Centre) : std::nullopt; }});
    user.Move(Corner, MousePointer);
    user.Down(Corner, MousePointer);
    user.Up(Corner, MousePointer);
    EXPECT_EQ(Said(), "crate.enter body.enter crate.down crate.up crate.click ");
    Said().clear();
    locked = false;
    user.Move(Corner + Vector2(1), MousePointer);
    EXPECT_EQ(Said(), "crate.exit body.exit ");
}

TEST_F(PointerOn3DTest, TheTwoDimensionalRaycasterFindsTheTopmostCollider) {
    const auto canvas = Show(R"(<Object name="under" rect="center 200 200"><CircleCollider2D/></Object>
                                <Object name="over" rect="center 100 100"><BoxCollider2D/></Object>)");
    const auto raycaster2D = canvas->AddComponent<PhysicsRaycaster2D>();
    EXPECT_EQ(raycaster2D->CastAt(Centre)->Object->Name(), "over");
    // over reaches 50 from the centre, so a point 80 away misses it but still lies within the
    // circle's radius of 100.
    EXPECT_EQ(raycaster2D->CastAt(Centre + Vector2(0, 80))->Object->Name(), "under");
    // This point is about 113 from the centre (the root of 80² + 80²), outside the circle though
    // inside its square rect.
    EXPECT_FALSE(raycaster2D->CastAt(Centre + Vector2(80, 80)));
}

}  // namespace
}  // namespace Praxim
