/*
 * Exercises the player's controller together with the parts that depend on it: Player's right to
 * interact, pausing, walking, the settings menu and the PlayerEntity lookup. The fixtures build on
 * each other: PlayerControlTest makes one object with a controller and a Player, PlayerWalkTest
 * adds a floor and an agent, and SettingsMenuTest adds a menu. Tests post input or call the
 * controller directly, then step frames until its SmoothMotion state shows the result. Time scale,
 * volume, preferences and quality are read through static access, so they are not tied to one
 * player object.
 */
#include "engine/audio/AudioListener.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/services/config/App.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/Warehouse.h"

namespace Praxim {
namespace {

using Motion = PlayerControl::SmoothMotion;

// The simulation is switched on for the length of each test because CanInteract answers false
// without it. TearDown switches it off again before the base fixture cleans up.
struct PlayerControlTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        Simulation::SetIsRunning(true);
        playerObject = SceneObject::Create("Player");
        control = playerObject->AddComponent<PlayerControl>();
        control->debug = false;
        player = playerObject->AddComponent<Player>();
    }
    void TearDown() override {
        Simulation::SetIsRunning(false);
        FrameworkTest::TearDown();
    }

    /// A directed walk to where the player stands, so that only the turn is left.
    void TurnTo(float yaw, float pitch, bool withCamera) {
        // The helper takes yaw first, but the Euler vector has pitch in x and yaw in y:
        // TurnTo(355, 350, true) asks for {350, 355, 0}.
        control->WalkToDestinationWithDirection(playerObject->GetTransform().Position(), {pitch, yaw, 0}, withCamera,
                                                0.5f);
    }

    Ref<SceneObject> playerObject;
    Ref<PlayerControl> control;
    Ref<Player> player;
};

TEST_F(PlayerControlTest, CanInteractOnlyInFreeControlOrAnInteractionsFreeze) {
    ASSERT_EQ(player->CameraControl(), control);
    const std::pair<Motion, bool> cases[] = {
        {Motion::PLAYER_CONTROLLER, true}, {Motion::NAV_MESH_CONTROLLER, false}, {Motion::LOOK_AT_TARGET, false},
        {Motion::LOOK_AT_ABOVE, false},    {Motion::RETURNING, false},           {Motion::FREEZE, true},
    };
    for (const auto& [state, can] : cases) {
        control->SetState(state);
        EXPECT_EQ(player->CanInteract(), can) << static_cast<int>(state);
    }
    control->SetState(Motion::PLAYER_CONTROLLER);
    // From here one condition changes at a time, starting from a state that allows interaction.
    // The override and the talking flag are both cleared before the simulation is stopped, so that
    // each false has a single cause.
    player->SetIsTalking(true);
    EXPECT_FALSE(player->CanInteract());
    player->SetOverrideCanInteract(true);
    EXPECT_TRUE(player->CanInteract()) << "the override wins even over a dialog";
    player->SetOverrideCanInteract(false);
    player->SetIsTalking(false);
    Simulation::SetIsRunning(false);
    EXPECT_FALSE(player->CanInteract());
    Simulation::SetIsRunning(true);
    // Pausing puts the controller into FREEZE, a state the table above allows. The refusal
    // therefore has to come from the pause itself.
    control->Pause(true, false);
    EXPECT_FALSE(player->CanInteract());
}

TEST_F(PlayerControlTest, AnInteractionsClickDoesNotWalkThePlayer) {
    player->IgnoreNavigationUntilInteractionComplete();
    EXPECT_EQ(control->State(), Motion::FREEZE);
    Input::Current().Post(PointerAction{.What = PointerAction::Kind::Down});
    Step(3);
    EXPECT_EQ(control->State(), Motion::FREEZE) << "the button is still held";
    // Control returns one frame after the release. In the frame that still sees the button go up
    // the player stays frozen, so the click that began the interaction cannot also be taken as a
    // click to walk.
    Input::Current().Post(PointerAction{.What = PointerAction::Kind::Up});
    Step();
    EXPECT_EQ(control->State(), Motion::FREEZE) << "released in this frame";
    Step();
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
    EXPECT_FALSE(control->ReturnToPlayerControlNextTick());

    // Already frozen, it arms no hand-back that would free the player.
    control->Freeze();
    player->IgnoreNavigationUntilInteractionComplete();
    EXPECT_FALSE(control->ReturnToPlayerControlNextTick());
    Step();
    EXPECT_EQ(control->State(), Motion::FREEZE);
    EXPECT_FALSE(control->IsFrozen()) << "frozen means a locked camera state";
}

TEST_F(PlayerControlTest, PausesNestAndAStrayUnpauseFreesNobody) {
    // Starts from a state other than free control, to show that the last unpause brings back the
    // state from before the first pause and not a fixed one.
    control->SetState(Motion::NAV_MESH_CONTROLLER);
    control->Pause(true, false);
    EXPECT_EQ(control->State(), Motion::FREEZE);
    EXPECT_EQ(AudioListener::Volume(), 0);
    // The second argument stops time. Two pauses now need two unpauses: the first leaves FREEZE in
    // place, and the second restores state, time scale and volume. The unpauses pass false, yet
    // the time scale still returns to 1.
    control->Pause(true, true);
    EXPECT_EQ(Time::Scale(), 0) << "a nested pause may still stop time";
    control->Pause(false, false);
    EXPECT_EQ(control->State(), Motion::FREEZE);
    control->Pause(false, false);
    EXPECT_EQ(control->State(), Motion::NAV_MESH_CONTROLLER);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(AudioListener::Volume(), 1);

    // A dialog's freeze outlives an unpause that nothing matched.
    control->Freeze();
    control->Pause(false, false);
    // The counter stops at 0. At -1 the next pause would only bring it back to 0, as if nobody had
    // paused.
    EXPECT_EQ(control->PauseCounter(), 0);
    EXPECT_EQ(control->State(), Motion::FREEZE);

    // With the sound kept on, the unpause leaves the volume that someone else set.
    control->audioOnPause = true;
    // Without the flag the pause sets the volume to 0 and the unpause sets it to 1, as seen above.
    // A value between the two reveals either write.
    AudioListener::SetVolume(0.3f);
    control->Pause(true, false);
    control->Pause(false, false);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
}

TEST_F(PlayerControlTest, ADialogStopsThePlayerForAsLongAsItLasts) {
    // Frozen beforehand, so that the return to free control can be put down to the dialog's end.
    // The events carry nulls, so the kind of event alone is enough to start and stop the talking.
    control->Freeze();
    EventBus::Publish(DialogEvent::Start(nullptr, nullptr, nullptr));
    EXPECT_TRUE(player->IsTalking());
    EXPECT_FALSE(player->CanInteract());
    EventBus::Publish(DialogEvent::End(nullptr, nullptr, nullptr));
    EXPECT_FALSE(player->IsTalking());
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
    EXPECT_TRUE(player->CanInteract());

    // This object has a Player but no PlayerControl, so there is nothing to stop. The call is
    // logged, and interaction is refused.
    const auto alone = SceneObject::Create("Bystander")->AddComponent<Player>();
    alone->SetIsTalking(true);
    EXPECT_EQ(log.Take("Can't set IsTalking, CameraControl is null"), 1);
    EXPECT_FALSE(alone->CanInteract()) << "without a controller, and without a crash";
}

TEST_F(PlayerControlTest, ArrivalTurnsTheShortWayAndEndsNearNorth) {
    // Turns to or across north, where the angles wrap, each as (start yaw, wanted yaw).
    const std::pair<float, float> turns[] = {{10, 0}, {350, 0}, {20, 340}, {300, 30}, {90, 270}};
    // From 350 to 0 the plain difference is -350, while the short way is 10. From 300 to 30 it is
    // 90 degrees through north. From 90 to 270 both ways are equally long, and the turn still has
    // to finish.
    for (const auto& [from, to] : turns) {
        playerObject->GetTransform().SetEulerAngles({0, from, 0});
        TurnTo(to, 0, false);
        int arrivals = 0;
        // Added after the walk was ordered, which is early enough because the arrival comes while
        // frames are stepped.
        control->onNavmeshControllerReachedDestination.AddListener({this, [&arrivals] { ++arrivals; }});
        ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 5))
            << from << " to " << to;
        EXPECT_LT(std::abs(DeltaAngle(playerObject->GetTransform().EulerAngles().y, to)), 1) << from << " to " << to;
        EXPECT_EQ(arrivals, 1);
        // The listener holds a reference to this round's counter. Left in place, it would write to
        // a dead variable in the next round.
        control->onNavmeshControllerReachedDestination.RemoveAllListeners();
    }
}

TEST_F(PlayerControlTest, ArrivalWithTheCameraEndsWhenYawAndPitchAreNear) {
    // The camera is a child of the player, so the two angles are split: the body takes the yaw and
    // the camera's local x the pitch.
    const auto view = SceneObject::Create("View", playerObject)->AddComponent<Camera>();
    playerObject->GetTransform().SetEulerAngles({0, 5, 0});
    view->GetTransform().SetLocalEulerAngles({20, 0, 0});
    // Both angles wrap: the yaw goes from 5 to 355, 10 degrees across north, and the pitch from 20
    // to 350, 30 degrees through level. DeltaAngle is used below because an angle may be read back
    // as 350 or as -10.
    TurnTo(355, 350, true);
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 5));
    EXPECT_LT(std::abs(DeltaAngle(playerObject->GetTransform().EulerAngles().y, 355)), 3.5f);
    EXPECT_LT(std::abs(DeltaAngle(view->GetTransform().LocalEulerAngles().x, 350)), 3.5f) << "looks up past level";
}

// Adds what a real walk needs: a floor to walk on and an agent that starts at x = -5. Two counters
// record the controller's navigation events.
struct PlayerWalkTest : PlayerControlTest {
    void SetUp() override {
        PlayerControlTest::SetUp();
        Warehouse::AddFloor({}, {20, 10});
        playerObject->GetTransform().SetPosition({-5, 0, 0});
        agent = playerObject->AddComponent<NavMeshAgent>();
        // The state is set again now that the agent exists. The first walk test expects the agent
        // to be disabled before any frame has run.
        control->SetState(Motion::PLAYER_CONTROLLER);
        EventBus::Subscribe<NavMeshAgentControllerEvent::DestinationWasSet>({this, [this] { ++set; }});
        EventBus::Subscribe<NavMeshAgentControllerEvent::NavigationStopped>({this, [this] { ++stopped; }});
    }

    Ref<NavMeshAgent> agent;
    int set = 0;
    int stopped = 0;
};

TEST_F(PlayerWalkTest, AWalkEndsOnArrivalAndTheLearnerCanInteractAgain) {
    EXPECT_FALSE(agent->Enabled()) << "the agent walks only while the controller does";
    control->WalkToDestination({5, 0, 2});
    // The event is published within the call itself, as no frame has been stepped yet.
    EXPECT_EQ(set, 1);
    EXPECT_TRUE(agent->Enabled());
    EXPECT_FALSE(player->CanInteract());
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 20));
    const Vector3 at = playerObject->GetTransform().Position();
    // Compares x and z only. The walk may end as far from the target as the stopping distance of
    // 0.5, plus a small tolerance.
    EXPECT_LT(glm::distance(Vector2(at.x, at.z), Vector2(5, 2)), 0.5f + 0.05f);
    EXPECT_FALSE(agent->Enabled());
    EXPECT_TRUE(player->CanInteract());
    // Arriving is not reported as a stop; the next test shows what is.
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(control->NavigationStoppingDistance(), 0.5f);
}

TEST_F(PlayerWalkTest, ADragStopsTheWalkAndStoppingIsAlwaysTold) {
    control->StopNavigation();
    EXPECT_EQ(stopped, 1) << "told even with no walk running";
    // A walk may bring its own stopping distance, here 2. Once the drag has ended the walk, the
    // default of 0.5 has to be back, or later walks would end too early.
    control->WalktToDestinationWithDistance({5, 0, 0}, 2);
    Step(10);
    control->TouchMove(0, {100, 100}, {10, 0});
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
    // The walk led from x = -5 to 5, so a negative x shows that it was cut short and the player
    // was not moved on to the target.
    EXPECT_LT(playerObject->GetTransform().Position().x, 0);
    EXPECT_EQ(control->NavigationStoppingDistance(), 0.5f);
}

TEST_F(PlayerWalkTest, AWalkToLookAtSomethingEndsFacingIt) {
    const auto shelf = SceneObject::Create("Shelf");
    // Seen from (0, 0, 2), the shelf lies straight along negative z, which is a yaw of 180. Its
    // height plays no part in the yaw.
    shelf->GetTransform().SetPosition({0, 1.5f, -4});
    control->WalkToDestinationAndLookAtTransform({0, 0, 2}, shelf->GetTransform(), 0.5f, false);
    // The last argument forbids the user to break off this walk. The ban belongs to the one walk
    // and is lifted once it ends.
    EXPECT_FALSE(control->CanUserAbortNavigation());
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 20));
    EXPECT_LT(std::abs(DeltaAngle(playerObject->GetTransform().EulerAngles().y, 180)), 3.5f);
    EXPECT_TRUE(control->CanUserAbortNavigation());
}

TEST_F(PlayerControlTest, KeepsThePlayerOnItsFloorAndCountsItsSteps) {
    Transform& transform = playerObject->GetTransform();
    // The controller corrects height alone: y returns to 0 while x and z stay as they were set.
    transform.SetPosition({1, -0.5f, 2});
    Step();
    EXPECT_EQ(transform.Position(), Vector3(1, 0, 2));
    control->SetLockCameraState(true);
    transform.SetPosition({1, -0.5f, 2});
    Step();
    EXPECT_EQ(transform.Position().y, -0.5f) << "a locked camera state skips the snap";
    control->SetLockCameraState(false);
    // The lock is off again, yet y stays at -0.5: this state skips the snap too. As nothing moved
    // the player since the previous frame, the step counted is zero.
    control->SetState(Motion::LOOK_AT_ABOVE);
    Step();
    EXPECT_EQ(transform.Position().y, -0.5f);
    EXPECT_EQ(control->DeltaPosition(), Vector3());

    EXPECT_EQ(control->AxisSensitivity(), 1);
    // The controller stores the value at once, without waiting for a frame.
    control->SetAxisSensitivity(2.5f);
    EXPECT_EQ(Preferences::Current().GetFloat("sensetivity"), 2.5f);
}

}  // namespace
}  // namespace Praxim

#include "engine/markup/Markup.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/player/settings/SettingsMenu.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"

namespace Praxim {
namespace {

// Builds on the player fixture because the menu passes its sensitivity on to the player's
// controller.
struct SettingsMenuTest : PlayerControlTest {
    // Called by the tests and not from SetUp, since the template test below needs a scene without
    // a log window. The slider, button, window and keys are assigned before the Step, so the menu
    // has them in its first frame.
    Ref<SettingsMenu> AddMenu() {
        // A log window there already, so that the menu makes none.
        Add<ConsolePlusLive>("LogWindow");
        const auto object = SceneObject::Create("Settings");
        menu = object->AddComponent<SettingsMenu>();
        menu->slider = SceneObject::Create("Slider", object)->AddComponent<Slider>();
        menu->settingsButton = SceneObject::Create("Open")->GetRectTransform();
        menu->settingsWindow = SceneObject::Create("Window", object)->GetRectTransform();
        menu->activateKey = Key::F1;
        menu->activateOnEsc = true;
        Step();
        return menu;
    }

    Ref<SettingsMenu> menu;
};

TEST_F(SettingsMenuTest, MakesALogWindowFromItsTemplateWhenThereIsNoneAndCopiesItsLog) {
    // The attribute names a template, not an object in the scene. The window exists after the next
    // frame, and the message is logged only then, so that the window can record it.
    Markup::Create(R"(<Object name="Settings"><SettingsMenu consolePlusLive="developer/LogWindow"/></Object>)");
    Step();
    ASSERT_TRUE(ConsolePlusLive::Instance());
    Logger::Info("The helmet is on the shelf");
    Scenes::Find("Settings")->GetComponent<SettingsMenu>()->CopyLog();
    EXPECT_THAT(Clipboard::Current().Text(), testing::HasSubstr(" - The helmet is on the shelf\n"));
}

TEST_F(SettingsMenuTest, SharesTheSensitivityWithThePlayersController) {
    AddMenu();
    // The menu keeps its own key, and the controller its own, spelled as stored files have it.
    EXPECT_EQ(Preferences::Current().GetFloat("sensitivity"), 1.5f);
    EXPECT_EQ(Preferences::Current().GetFloat("sensetivity"), 1.5f);
    EXPECT_EQ(control->AxisSensitivity(), 1.5f);
    // The slider runs from 0 to 1 and stands for a third of the sensitivity: 1.5 shows as 0.5, and
    // 0.8 gives 2.4. At 0 the product would be 0, which is raised to 0.1 before it reaches the
    // controller and both keys.
    EXPECT_FLOAT_EQ(menu->slider->GetValue(), 0.5f);
    menu->slider->SetValue(0);
    EXPECT_FLOAT_EQ(control->AxisSensitivity(), 0.1f) << "never below a tenth";
    EXPECT_FLOAT_EQ(Preferences::Current().GetFloat("sensitivity"), 0.1f);
    EXPECT_FLOAT_EQ(Preferences::Current().GetFloat("sensetivity"), 0.1f);
    menu->slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(control->AxisSensitivity(), 2.4f);
}

TEST_F(SettingsMenuTest, OpensAndClosesByItsKeyEscapeOrItsCloseControl) {
    AddMenu();
    // Each press is followed by a release and a frame, so that the next press counts as new. The
    // first opens the panel, the second closes it, and the last release leaves no key held when
    // Escape has its turn.
    for (const Key key : {Key::F1, Key::Escape}) {
        Input::Current().Post(KeyStroke{key, true});
        Step();
        EXPECT_TRUE(menu->IsOpen());
        EXPECT_FALSE(menu->settingsButton->Object().ActiveSelf()) << "the open button hides";
        EXPECT_TRUE(menu->settingsWindow->Object().ActiveSelf());
        Input::Current().Post(KeyStroke{key, false});
        Step();
        Input::Current().Post(KeyStroke{key, true});
        Step();
        EXPECT_FALSE(menu->IsOpen());
        Input::Current().Post(KeyStroke{key, false});
        Step();
    }
    menu->ToggleSettingsPanel();
    menu->HandleSettingsPanelClosed();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(menu->settingsButton->Object().ActiveSelf());
}

}  // namespace
}  // namespace Praxim

#include "framework/player/PlayerEntity.h"

namespace Praxim {
namespace {

TEST_F(PlayerControlTest, TheEntityFindsThePlayerAndItsController) {
    // Before a player is known, the lookup does not fail: the position is the zero vector with a
    // log entry, and the controller is null.
    EXPECT_EQ(PlayerEntity::Position(), Vector3());
    EXPECT_EQ(log.Take("No player reference assigned"), 1);
    EXPECT_EQ(PlayerEntity::Controller(), nullptr);

    player->MovePlayer({2, 0, 3}, {0, 90, 0});
    EXPECT_EQ(log.Take("MOVE PLAYER: "), 1);
    PlayerEntity::Instance().Reset();
    // Reference() finds the player without storing it, which is why the instance's own reference
    // is still empty on the next line. Position() then leaves it stored.
    EXPECT_EQ(PlayerEntity::Reference(), &playerObject->GetTransform()) << "the first root carries the controller";
    EXPECT_FALSE(PlayerEntity::InstancePlayerReference()) << "the last read found none";
    EXPECT_EQ(PlayerEntity::Position(), Vector3(2, 0, 3));
    EXPECT_EQ(PlayerEntity::InstancePlayerReference(), &playerObject->GetTransform());
    // The cast gives both sides the interface's type, whose address may differ from that of the
    // component.
    EXPECT_EQ(PlayerEntity::Controller(), static_cast<IPlayerController*>(control.Get()));
    EXPECT_NEAR(playerObject->GetTransform().EulerAngles().y, 90, 0.01f);
}

}  // namespace
}  // namespace Praxim

#include "engine/physics3d/Colliders.h"

namespace Praxim {
namespace {

TEST_F(PlayerWalkTest, ATapWalksToTheFloorAndThePlayerCanInteractOnArrival) {
    // A player whose eye looks straight down on a floor collider, and a crate beside it.
    const auto walker = SceneObject::Create("Walker");
    walker->GetTransform().SetPosition({-6, 0, 1});
    const auto eye = SceneObject::Create("Eye", walker);
    eye->GetTransform().SetLocalPosition({0, 10, 0});
    // Pitched 90 degrees from a height of 10, the middle of the view meets the crate directly
    // below.
    eye->GetTransform().SetLocalEulerAngles({90, 0, 0});
    eye->AddComponent<Camera>();
    walker->AddComponent<NavMeshAgent>();
    // Replaces the fixture's control and player with the walker's. The set and stopped counters
    // need no change, as they listen on the bus and not to one controller.
    control = walker->AddComponent<PlayerControl>();
    control->debug = false;
    // All bits set, so no layer is left out when a tap looks for what it hit.
    control->navMeshLayerMask = ~0u;
    control->enableNavMeshNavigation = true;
    player = walker->AddComponent<Player>();
    const auto floor = SceneObject::Create("FloorCollider");
    floor->AddComponent<BoxCollider>()->SetSize({20, 0.1f, 10});
    const auto crate = SceneObject::Create("Crate");
    crate->GetTransform().SetPosition({-6, 0, 1});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    crate->SetTag("ClickInteraction");
    Step();

    const Ref<Camera> camera = control->PlayerCamera();
    ASSERT_TRUE(camera);
    const Vector2 size = camera->PixelSize();
    const Vector2 centre = size / 2.0f;
    // A quarter of the view's height off centre is enough to miss the crate, which reaches half a
    // unit to each side, and to land on the floor.
    const Vector2 onFloor = centre + Vector2(0, size.y / 4);
    control->TouchTap(0, onFloor);
    EXPECT_EQ(set, 0) << "only the floor is walked to";
    floor->SetTag("Floor");
    control->TouchTap(0, centre);
    EXPECT_EQ(set, 0) << "the crate under the player is for interacting";
    // Pixel y counts up from the bottom, so 40 and 90 are both low on the screen, one near the
    // left edge and one near the right.
    control->TouchTap(0, {50, 40});
    control->TouchTap(0, {size.x - 10, 90});
    EXPECT_EQ(set, 0) << "the bottom corners hold buttons";
    control->TouchTap(0, onFloor);
    ASSERT_EQ(set, 1);
    ASSERT_TRUE(StepUntil([&] { return control->State() == Motion::PLAYER_CONTROLLER; }, 20));
    EXPECT_TRUE(player->CanInteract()) << "a tapped walk ends, so the next click can start an interaction";
}

}  // namespace
}  // namespace Praxim

#include "engine/platform/Screen.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/QualitySettings.h"
#include "framework/scene/quality/FPSMaintainer.h"

namespace Praxim {
namespace {

TEST_F(SettingsMenuTest, ChoosesTheQualityAndTheScreenAndShowsWhatIsChosen) {
    AddMenu();
    // Added after the menu's first frame, which is early enough: the toggles are brought up to
    // date when the panel opens.
    for (int index = 0; index < 3; ++index) {
        menu->qualityToggles.push_back(SceneObject::Create("Quality")->AddComponent<Toggle>());
    }
    for (int index = 0; index < 2; ++index) {
        menu->fullscreenToggles.push_back(SceneObject::Create("Screen")->AddComponent<Toggle>());
    }
    menu->QualityHigh(false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "a toggle switched off selects nothing";
    menu->QualityHigh(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3) << "the menu's highest is Ultra";
    EXPECT_EQ(FPSMaintainer::Instance().VisualQuality(), 3) << "chosen through the maintainer, which keeps it";
    menu->ToggleSettingsPanel();
    EXPECT_EQ(log.Take("Quality Level: 3"), 1);
    // There are three toggles but levels up to 3, so level 3 is shown by index 2.
    EXPECT_TRUE(menu->qualityToggles[2]->IsOn()) << "the last toggle stands for every level above it";
    EXPECT_TRUE(menu->fullscreenToggles[0]->IsOn());
    EXPECT_FALSE(menu->fullscreenToggles[1]->IsOn());
    menu->QualityLow(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(FPSMaintainer::Instance().VisualQuality(), 0);

    menu->SetIsFullScreenEnabled(true);
    EXPECT_TRUE(Screen::Current().IsFullScreen());
    // The panel is already open, so the first call closes it and the second opens it again, which
    // refreshes the toggles. Index 1 stands for full screen and index 0 for a window.
    menu->ToggleSettingsPanel();
    menu->ToggleSettingsPanel();
    EXPECT_TRUE(menu->fullscreenToggles[1]->IsOn());
    menu->SetIsFullScreenEnabled(false);
    menu->InvertTouchMove(true);
    // The step lets the destruction take effect. The single log entry belongs to the second
    // InvertTouchMove, so the first one found its player and logged no complaint.
    playerObject->Destroy();
    Step();
    menu->InvertTouchMove(true);
    EXPECT_EQ(log.Take("Invert touch move not implemented for projects that don't use Player"), 1);
}

}  // namespace
}  // namespace Praxim
