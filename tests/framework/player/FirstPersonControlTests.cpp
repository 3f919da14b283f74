/*
 * Drives the first-person and overview controls with drags, keys, clicks and direct calls on a
 * floor with a navigation mesh, and checks position, heading and motion state. PLAYER_CONTROLLER
 * is the state in which the learner steers; walks, talks, views from above and returns leave it
 * for a state of their own and must come back to it. Input posted to Input::Current() takes effect
 * in a following step, while TouchMove acts within the call. Distances and angles of drags depend
 * on the screen width, so the tests express them as parts of it.
 */
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Colliders.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/player/Player.h"
#include "framework/player/control/FirstPersonControl.h"
#include "framework/services/config/App.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/Warehouse.h"

namespace Praxim {
namespace {

using Motion = PlayerControl::SmoothMotion;

/// A first-person player at the left end of a floor, its eye a child at head height.
struct FirstPersonTest : FrameworkTest {
    // The floor is made before the NavMeshAgent is added, so the agent has a mesh to stand on. The
    // agent in turn precedes the control that walks with it, and Player comes last.
    void SetUp() override {
        FrameworkTest::SetUp();
        Simulation::SetIsRunning(true);
        Warehouse::AddFloor({}, {20, 10});
        rig = SceneObject::Create("Rig");
        playerObject = SceneObject::Create("Player", rig);
        playerObject->GetTransform().SetPosition({-5, 0, 0});
        eye = SceneObject::Create("Camera", playerObject);
        eye->GetTransform().SetLocalPosition({0, 1.6f, 0});
        eye->AddComponent<Camera>();
        playerObject->AddComponent<NavMeshAgent>();
        control = playerObject->AddComponent<FirstPersonControl>([](FirstPersonControl& c) {
            c.debug = false;
            // Otherwise a pointer resting near the edge of the screen could turn the player and
            // disturb the headings checked here.
            c.enableRotateOnScreenEdge = false;
        });
        player = playerObject->AddComponent<Player>();
    }
    void TearDown() override {
        Simulation::SetIsRunning(false);
        FrameworkTest::TearDown();
    }

    Transform& Body() { return playerObject->GetTransform(); }
    float Width() const { return static_cast<float>(Screen::Current().CurrentResolution().Width); }
    // A key stays down until its release is posted, so each test that presses one must also let it
    // go.
    void Hold(Key key, bool down) { Input::Current().Post(KeyStroke{key, down}); }

    Ref<SceneObject> rig;
    Ref<SceneObject> playerObject;
    Ref<SceneObject> eye;
    Ref<FirstPersonControl> control;
    Ref<Player> player;
};

TEST_F(FirstPersonTest, ADragAcrossTheScreenTurnsOrWalksThePlayer) {
    ASSERT_EQ(control->TargetCameraPosition()->Object().Parent(), rig) << "the look pose lives beside the player";
    control->TouchMove(0, {}, {Width(), 10});
    // DeltaAngle gives the signed difference, so a turn to the left reads as -60 and not as 300. A
    // drag over the full width turns 150 degrees; the 10 pixels of height do not disturb that.
    EXPECT_NEAR(DeltaAngle(0, Body().EulerAngles().y), 150, 0.01f);

    // Facing along z again, so that the walk shows up in z alone.
    Body().SetEulerAngles({});
    control->TouchMove(0, {}, {0, Width() / 12});
    EXPECT_NEAR(Body().Position().z, 1, 0.01f) << "a twelfth of the width walks a metre";
    EXPECT_TRUE(control->IsMovingForward());

    control->invertTouchMoveY = true;
    control->TouchMove(0, {}, {0, Width() / 12});
    // The player stood at z 1 after the first drag, so one metre back ends at 0.
    EXPECT_NEAR(Body().Position().z, 0, 0.01f) << "inverted, an upward drag walks back";
    EXPECT_TRUE(control->IsMovingForward()) << "but counts as the learner's forward";

    control->SetState(Motion::FREEZE);
    control->TouchMove(0, {}, {Width(), 0});
    EXPECT_NEAR(DeltaAngle(0, Body().EulerAngles().y), 0, 0.01f) << "a frozen player stays";
}

TEST_F(FirstPersonTest, KeysWalkAndTurnThePlayerAndBreakOffAWalk) {
    Hold(Key::W, true);
    StepSeconds(1);
    EXPECT_TRUE(control->IsMovingForward());
    // One second at walkSpeed metres per second, from z 0 and facing along z.
    EXPECT_NEAR(Body().Position().z, control->walkSpeed, 0.05f);
    Hold(Key::W, false);
    Hold(Key::Left, true);
    StepSeconds(1);
    Hold(Key::Left, false);
    Step();
    EXPECT_NEAR(DeltaAngle(0, Body().EulerAngles().y), -60, 1.5f) << "keys turn 60 degrees a second";
    EXPECT_FALSE(control->IsMovingForward());

    control->WalkToDestination({5, 0, 0});
    // A few frames get the automatic walk going before the key breaks in; one frame with S down is
    // then enough to end it.
    Step(5);
    Hold(Key::S, true);
    Step();
    Hold(Key::S, false);
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER) << "walking by hand ends an automatic walk";
}

TEST_F(FirstPersonTest, AWalkThatMayNotBeBrokenOffAllowsItOnceItsTurnIsDone) {
    const auto shelf = SceneObject::Create("Shelf");
    shelf->GetTransform().SetPosition({-5, 1.6f, -4});
    Body().SetEulerAngles({0, 20, 0});
    // The destination is where the player already stands, so what remains is the turn from 20
    // degrees to the shelf behind it, at 180. The false at the end forbids the learner to break it
    // off.
    control->WalkToDestinationAndLookAtTransform(Body().Position(), shelf->GetTransform(), 0.5f, false);
    Hold(Key::W, true);
    Step(3);
    EXPECT_EQ(control->State(), Motion::NAV_MESH_CONTROLLER) << "still turning: W does not stop it";
    // A drag is refused as W is, but it also logs the refusal.
    control->TouchMove(0, {}, {Width(), 0});
    EXPECT_EQ(log.Take("User cannot abort this auto-navigation"), 1);
    // W is still held throughout, so the control has to come back by itself when the turn is done.
    // The limit keeps a turn that never ends from hanging the test.
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 5));
    Hold(Key::W, false);
    EXPECT_LT(std::abs(DeltaAngle(Body().EulerAngles().y, 180)), 3.5f);
}

TEST_F(FirstPersonTest, ThePlayersCapsuleKeepsToTheMeshSoThatAWalkCanAlwaysStartWhereItStands) {
    // A rack and a wall behind it, 0.62 m apart: the capsule of 0.3 m fits between them, the mesh, kept an agent's
    // radius from both, does not.
    const auto solid = [](Vector3 foot, Vector3 size) {
        // AddObstacle places the object at its foot, so the collider is raised by half its height
        // to stand on the floor.
        const auto box = Warehouse::AddObstacle(foot, size)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y / 2, 0});
    };
    // The rack covers z from -3.5 to -2.5 and x from -3 to 3, the wall z from -4.72 to -4.12. The
    // gap between them is 0.62 metres wide, with its middle at z -3.81.
    solid({0, 0, -3}, {6, 2.5f, 1});
    solid({0, 0, -4.42f}, {6, 2.5f, 0.6f});
    const auto floor = SceneObject::Create("FloorCollider");
    // The slab is 0.1 thick, so a centre at -0.05 puts its top at height 0.
    floor->GetTransform().SetPosition({0, -0.05f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 0.1f, 10});
    const auto capsule = playerObject->AddComponent<CharacterController>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // Half of the height of 1.8, so that the capsule's lower end is at the player's feet.
    capsule->SetCenter({0, 0.9f, 0});
    // Two metres before the gap, in line with its middle and facing along x into it.
    Body().SetPosition({-5, 0, -3.81f});
    Body().SetEulerAngles({0, 90, 0});
    Step();

    // Five drags of one metre each would reach x 0, well inside the gap, if only the colliders
    // held the player back.
    for (int metre = 0; metre < 5; ++metre) {
        control->TouchMove(0, {}, {0, Width() / 12});
        Step();
    }
    EXPECT_LT(Body().Position().x, -3) << "the drag stops where the mesh ends, short of the gap";
    EXPECT_NEAR(Body().Position().z, -3.81f, 0.15f) << "sliding round the corner of the mesh at most";

    // This is what the limit is for: a player standing off the mesh could not start an automatic
    // walk.
    control->WalkToDestination({-6, 0, 0});
    EXPECT_TRUE(playerObject->GetComponent<NavMeshAgent>()->IsOnNavMesh());
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 20));
    EXPECT_LT(glm::distance(Vector2(Body().Position().x, Body().Position().z), Vector2(-6, 0)), 0.55f);
}

TEST_F(FirstPersonTest, AClickOfTheMouseOnTheFloorWalksThereAsATapDoesButADragDoesNot) {
    control->enableNavMeshNavigation = true;
    control->navMeshLayerMask = 1;
    const auto floor = SceneObject::Create("FloorCollider");
    // The click needs a collider to hit; the navigation mesh alone does not give it one.
    floor->AddComponent<BoxCollider>()->SetSize({20, 0.1f, 10});
    floor->SetTag("Floor");
    // A point low in the middle of the picture, where a camera looking level sees the floor ahead.
    const Vector2 ahead(Width() / 2, Camera::Main()->PixelSize().y / 8);
    const auto mouse = [&](PointerAction::Kind kind, Vector2 at) {
        // Each action gets a frame of its own, so that press, move and release are seen one after
        // the other.
        Input::Current().Post(PointerAction{kind, at, MousePointer, MouseButton::Left});
        Step();
    };
    mouse(PointerAction::Kind::Down, ahead);
    // Moving 60 pixels between press and release makes it a drag. The second round releases where
    // it pressed.
    mouse(PointerAction::Kind::Move, ahead + Vector2(60, 0));
    mouse(PointerAction::Kind::Up, ahead + Vector2(60, 0));
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER) << "a drag is no click";

    mouse(PointerAction::Kind::Down, ahead);
    mouse(PointerAction::Kind::Up, ahead);
    EXPECT_EQ(control->State(), Motion::NAV_MESH_CONTROLLER);
}

TEST_F(FirstPersonTest, ADialogGlidesTheRigToTheCharacterAndBack) {
    const auto head = SceneObject::Create("Head");
    head->GetTransform().SetPosition({-5, 1.7f, 4});
    control->LookAtTargetObject(head->GetTransform());
    EXPECT_EQ(control->State(), Motion::LOOK_AT_TARGET);
    StepSeconds(3);
    const Vector3 near = Body().Position();
    // The distance counts height as well. The head is at 1.7, so a body left on the floor would be
    // at least 1.7 away: the whole rig has risen to the head.
    EXPECT_NEAR(glm::distance(near, head->GetTransform().Position()), 1, 0.05f) << "a talk's distance away";
    EXPECT_LT(std::abs(DeltaAngle(Body().EulerAngles().y, 0)), 1) << "facing the head";

    control->MoveToPlayer();
    EXPECT_EQ(control->State(), Motion::RETURNING);
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 3));
    // Compared without a tolerance, so the return must end on the stored position and not merely
    // near it.
    EXPECT_EQ(Body().Position(), Vector3(-5, 0, 0)) << "back exactly where the talk began";
}

TEST_F(FirstPersonTest, AReturnEndsAtOnceWithNothingToReturnToOrAfterThreeSeconds) {
    // With the player at the origin there is no place to go back to, so one frame is enough to end
    // the return.
    Body().SetPosition({});
    control->HardResetToPlayer();
    control->SetCustomCameraPosition({0, 2, 2}, {0, 180, 0});
    control->MoveToPlayer();
    Step();
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER) << "a return to the origin is no return";

    Body().SetPosition({-5, 0, 0});
    // Called where the player now stands, at (-5, 0, 0), which is the place the return must end
    // at.
    control->HardResetToPlayer();
    control->SetCustomCameraPosition({0, 2, 2}, {0, 180, 0});
    control->SetLockCameraState(true);
    control->MoveToPlayer();
    EXPECT_EQ(control->State(), Motion::LOOK_AT_TARGET) << "a locked camera state blocks the return";
    control->SetLockCameraState(false);
    control->MoveToPlayer();
    Body().SetPosition({50, 0, 0});
    // Something keeps the rig away: the return gives up after three seconds and snaps it home.
    for (int frame = 0; frame < 240 && control->State() == Motion::RETURNING; ++frame) {
        Body().SetPosition({50, 0, 0});
        Step();
    }
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
    EXPECT_EQ(Body().Position(), Vector3(-5, 0, 0));
}

TEST_F(FirstPersonTest, LookingFromAboveParksTheRigUntilItIsSentBack) {
    const auto above = SceneObject::Create("Above");
    above->GetTransform().SetPosition({0, 12, 0});
    above->GetTransform().SetEulerAngles({90, 0, 0});
    // An unknown name is logged and leaves the state as it was.
    control->LookAtAbove("Nowhere");
    EXPECT_EQ(log.Take("No object named \"Nowhere\""), 1);
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
    control->LookAtAbove("Above");
    Step(3);
    EXPECT_EQ(control->State(), Motion::LOOK_AT_ABOVE);
    EXPECT_EQ(Body().Position(), Vector3(0, 12, 0));
    control->ReturnToPlayer();
    // No step comes before this check, so ReturnToPlayer must restore position and state within
    // the call.
    EXPECT_EQ(Body().Position(), Vector3(-5, 0, 0));
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
}

// A walker seen by a separate camera 10 metres above the origin that looks straight down, so the
// middle of the picture shows the middle of the floor.
struct OverviewTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        Warehouse::AddFloor({}, {20, 10});
        const auto eye = SceneObject::Create("Eye");
        eye->GetTransform().SetPosition({0, 10, 0});
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        eye->AddComponent<Camera>();
        eye->SetTag("MainCamera");
        floor = SceneObject::Create("FloorCollider");
        floor->AddComponent<BoxCollider>()->SetSize({20, 0.1f, 10});
        floor->SetTag("Floor");
        const auto walker = SceneObject::Create("Walker");
        walker->GetTransform().SetPosition({-5, 0, 0});
        walker->AddComponent<NavMeshAgent>();
        control = walker->AddComponent<OverviewControl>([](OverviewControl& c) {
            c.debug = false;
            c.enableNavMeshNavigation = true;
        });
    }

    // Press and release fall on the same point but in separate frames, as for a real click without
    // a drag.
    void Click(Vector2 at) {
        Input::Current().Post(PointerAction{PointerAction::Kind::Down, at, MousePointer, MouseButton::Left});
        Step();
        Input::Current().Post(PointerAction{PointerAction::Kind::Up, at, MousePointer, MouseButton::Left});
        Step();
    }

    Ref<SceneObject> floor;
    Ref<OverviewControl> control;
};

TEST_F(OverviewTest, AClickOnTheFloorWalksThereButNotThroughTheSkippedLayer) {
    const Vector2 centre = Camera::Main()->PixelSize() / 2.0f;
    // On the skipped layer the same click finds no floor and the walker stays. Changing nothing
    // but the layer then makes it walk, so the layer is what decides.
    floor->SetLayer(OverviewControl::SkippedLayer);
    Click(centre);
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
    floor->SetLayer(0);
    Click(centre);
    EXPECT_EQ(control->State(), Motion::NAV_MESH_CONTROLLER);
    EXPECT_TRUE(control->ShouldHandleArrival());
}

}  // namespace
}  // namespace Praxim
