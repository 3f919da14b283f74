/*
 * Runs the player as a state machine: `OnUpdate` performs one step per frame for the current
 * state, and `SetState` switches the navigation agent along with it. The walk methods store a
 * destination, an arrival radius and optionally a final orientation, and `UpdateNavMeshController`
 * reads these each frame until it can end the walk through `StopNavigationInternal`. Pausing is
 * counted on top of this, with the state and cursor of the outermost pause kept for the return.
 * Code that wants control back after a click leaves a request, which `OnUpdate` grants once the
 * button is idle.
 */
#include "framework/player/control/PlayerControl.h"

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/services/config/Settings.h"
#include "framework/ui/effects/Fader.h"

namespace Praxim {
namespace {

/// Spelled so in the preferences of every install.
constexpr std::string_view SensitivityKey = "sensetivity";
// Smoothing time for both the yaw and the pitch on arrival; a larger value makes the turn slower.
constexpr float TurnSmoothing = 0.5f;

const char* StateName(PlayerControl::SmoothMotion state) {
    switch (state) {
        case PlayerControl::PLAYER_CONTROLLER: return "PLAYER_CONTROLLER";
        case PlayerControl::NAV_MESH_CONTROLLER: return "NAV_MESH_CONTROLLER";
        case PlayerControl::LOOK_AT_TARGET: return "LOOK_AT_TARGET";
        case PlayerControl::LOOK_AT_ABOVE: return "LOOK_AT_ABOVE";
        case PlayerControl::RETURNING: return "RETURNING";
        case PlayerControl::FREEZE: return "FREEZE";
    }
    // Reached for a number outside the enum, so that logging it still yields a string.
    return "?";
}

/// The angles, in degrees, that turn the forward axis towards the direction: x the pitch, y the yaw.
Vector3 LookEulerAngles(Vector3 direction) {
    // The length over the ground, never negative, which keeps the pitch between -90 and 90 degrees
    // before it is wrapped.
    const float horizontal = std::hypot(direction.x, direction.z);
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    // The sign of y is turned round because a positive pitch looks down: (0, -1, 1) gives 45,
    // while (0, 1, 1) gives -45, which is wrapped to 315 below.
    const float pitch = glm::degrees(std::atan2(-direction.y, horizontal));
    return {Repeat(pitch, 360), Repeat(yaw, 360), 0};
}

}  // namespace

void PlayerControl::Describe(TypeBuilder<PlayerControl>& type) {
    type.Base<NavMeshAgentController>()
        .Field("debug", &PlayerControl::debug)
        .Field("gravity", &PlayerControl::gravity)
        .Field("walkSpeed", &PlayerControl::walkSpeed)
        .Field("doFreezeToFloor", &PlayerControl::doFreezeToFloor)
        .Field("enableNavMeshNavigation", &PlayerControl::enableNavMeshNavigation)
        .Field("navMeshLayerMask", &PlayerControl::navMeshLayerMask)
        .Field("audioOnPause", &PlayerControl::audioOnPause)
        .Field("alwaysMouseLook", &PlayerControl::alwaysMouseLook)
        .Field("strafeWithArrows", &PlayerControl::strafeWithArrows)
        .Field("strafeWithAD", &PlayerControl::strafeWithAD)
        .Field("onNavmeshControllerReachedDestination", &PlayerControl::onNavmeshControllerReachedDestination)
        .Method("StopNavigation", &PlayerControl::StopNavigation)
        .Method("WalktToDestinationWithDistance", &PlayerControl::WalktToDestinationWithDistance)
        .Method("OnDestinationReached", &PlayerControl::OnDestinationReached)
        .Method("Freeze", &PlayerControl::Freeze)
        .Method("Unfreeze", &PlayerControl::Unfreeze);
}

void LegacyNavigationSettings::Describe(TypeBuilder<LegacyNavigationSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("UseClickWalkOnEverything", &LegacyNavigationSettings::UseClickWalkOnEverything)
        .Field("UseNavMarkerOnAllDestinations", &LegacyNavigationSettings::UseNavMarkerOnAllDestinations);
}

void PlayerControl::OnCreated() {
    cursorFreeBeforePause = true;
    SetState(PLAYER_CONTROLLER);
    isTalking = false;
    if (const Ref<SceneObject> camera = Object().Find("Camera")) camera->SetActive(true);
    // Inactive objects are searched too, so a camera that the scene left switched off is found and
    // then turned on below.
    playerCamera = GetComponentInChildren<Camera>(Inactive::Include);
    if (playerCamera) {
        playerCamera->Object().SetTag("MainCamera");
        ActivateCamera(true);
        if (const Ref<AudioListener> listener = playerCamera->GetComponent<AudioListener>()) listener->SetEnabled(true);
    }
    // Taken once, at creation: the floor snap in `RunStateStep` measures against this height
    // wherever the player goes later.
    startPosY = GetTransform().Position().y;
    canPause = false;
}

void PlayerControl::SetState(SmoothMotion value) {
    if (debug) Logger::Info(fmt::format("PlayerControl.Set_State = {}", StateName(value)), this);
    if (const Ref<NavMeshAgent> agent = Agent()) agent->SetEnabled(value == NAV_MESH_CONTROLLER);
    // A hand-back still pending would otherwise replace the freeze at the next frame with an idle
    // button.
    if (value == FREEZE) returnToPlayerControlNextTick = false;
    state = value;
}

void PlayerControl::SetLockCameraState(bool value) {
    if (debug) Logger::Info(fmt::format("LockCameraState: {} -> {}", lockCameraState, value), this);
    lockCameraState = value;
}

void PlayerControl::ActivateCamera(bool active) {
    if (!playerCamera) return;
    playerCamera->Object().SetActive(active);
    playerCamera->SetEnabled(active);
}

void PlayerControl::FreeCursor(bool doFree) {
    if (debug) Logger::Info(fmt::format("SET FREE CURSOR = {}", doFree), this);
    MouseCursor::Lock(!doFree);
}

Ref<Fader> PlayerControl::Fader() const {
    // Qualified, since inside the class the plain name means this method and not the type.
    return GetComponent<Praxim::Fader>();
}

void PlayerControl::Freeze() {
    if (debug) Logger::Info("Freeze", this);
    SetState(FREEZE);
}

void PlayerControl::Unfreeze() {
    if (debug) Logger::Info("Unfreeze", this);
    // Leads to free control whatever the state was before the freeze. The pause counter is not
    // touched.
    SetState(PLAYER_CONTROLLER);
}

void PlayerControl::SetPosition(const Transform& target) {
    GetTransform().SetPosition(target.Position());
}

float PlayerControl::AxisSensitivity() const {
    return Preferences::Current().GetFloat(SensitivityKey, 1);
}

void PlayerControl::SetAxisSensitivity(float value) {
    Preferences::Current().SetFloat(SensitivityKey, value);
}

void PlayerControl::GiveBackPlayerControlNextTick(SmoothMotion giveBack) {
    // A request replaces an earlier one that was not yet granted; `OnUpdate` carries out the last.
    returnToPlayerControlNextTick = true;
    giveBackControlState = giveBack;
}

void PlayerControl::Pause(bool pause, bool stopTime) {
    // Kept because the clamp hides the difference: an unpause from 1 and one from 0 both leave the
    // counter at 0, but only the first has something to restore.
    const int before = pauseCounter;
    pauseCounter = pause ? pauseCounter + 1 : std::max(pauseCounter - 1, 0);
    if (debug) {
        Logger::Info(fmt::format("PlayerControl.Pause(pause = {}, stopTime = {}) ~ PauseCounter {}", pause, stopTime,
                                 pauseCounter),
                     this);
    }
    if (!pause && before == 0) return;  // Nothing was paused: a dialog's freeze stays.
    if (pause && pauseCounter == 1) {
        if (stopTime) Time::SetScale(0);
        // State and cursor are read before the two calls below overwrite them, and by the
        // outermost pause alone. A nested pause would store `FREEZE`, and the last unpause would
        // then leave the player frozen.
        stateBeforePause = state;
        cursorFreeBeforePause = MouseCursor::Mode() != MouseCursorMode::CenterOfScreen;
        SetState(FREEZE);
        FreeCursor(true);
        if (!audioOnPause) AudioListener::SetVolume(0);
    } else if (pauseCounter > 0) {
        // A nested pause may stop a clock that the outer one left running. The clock then stays
        // stopped until the counter is back at 0, even when the pause that stopped it has ended.
        if (pause && stopTime) Time::SetScale(0);
    } else {
        Time::SetScale(1);
        SetState(stateBeforePause);
        FreeCursor(cursorFreeBeforePause);
        // What was kept on is left as it is; sounds that the learner turned off stay off.
        if (!audioOnPause) AudioListener::SetVolume(AudioManager::Exists() && AudioManager::Instance().MuteAll ? 0 : 1);
    }
}

void PlayerControl::BeginWalk(Vector3 destination) {
    // The state comes first because it enables the agent that receives the destination. Without an
    // agent the state still changes, but the arrival check then reports true and the next walking
    // step ends the walk.
    SetState(NAV_MESH_CONTROLLER);
    if (const Ref<NavMeshAgent> agent = Agent()) agent->SetDestination(destination);
}

void PlayerControl::WalkToDestination(Vector3 destination, bool handleArrival) {
    BeginWalk(destination);
    // Drops the orientation of an earlier walk, which the player would otherwise turn to on
    // arrival.
    isDestinationRotationSet = false;
    shouldHandleArrival = handleArrival;
    EventBus::Publish(NavMeshAgentControllerEvent::DestinationWasSet(this));
}

void PlayerControl::WalktToDestinationWithDistance(Vector3 destination, float stoppingDistance) {
    // The same distance goes to the agent and, below, to the radius by which this class judges
    // arrival.
    if (const Ref<NavMeshAgent> agent = Agent()) agent->SetStoppingDistance(stoppingDistance);
    navigationStoppingDistance = stoppingDistance;
    BeginWalk(destination);
    shouldHandleArrival = true;
    EventBus::Publish(NavMeshAgentControllerEvent::DestinationWasSet(this));
}

void PlayerControl::WalkToDestinationWithDirection(Vector3 destination, Vector3 destinationRotation,
                                                   bool setCameraOrientation, float stopDistance) {
    BeginWalk(destination);
    shouldHandleArrival = true;
    navigationStoppingDistance = stopDistance;
    EventBus::Publish(NavMeshAgentControllerEvent::DestinationWasSet(this));
    destinationEulerAngles = destinationRotation;
    isDestinationRotationSet = true;
    hasDestinationCameraYaw = setCameraOrientation;
    // Arms the arrival event again, which `StopNavigationInternal` raises once and then holds
    // back.
    isNavmeshControllerReachedDestinationEventFired = false;
}

void PlayerControl::WalkToDestinationAndLookAtTransform(Vector3 destination, Ref<Transform> lookTarget,
                                                        float stopDistance, bool canUserAbort) {
    SetState(NAV_MESH_CONTROLLER);
    isNavmeshControllerReachedDestinationEventFired = false;
    shouldHandleArrival = true;
    if (const Ref<NavMeshAgent> agent = Agent()) agent->SetDestination(destination);
    navigationStoppingDistance = stopDistance;
    // Marks that a turn is wanted although no angles are known yet; they are worked out from the
    // target once the player has arrived.
    isDestinationRotationSet = true;
    hasDestinationTransformLookTarget = true;
    hasDestinationCameraYaw = false;
    lookAtTransform = std::move(lookTarget);
    // `StopNavigationInternal` lifts this when the walk ends.
    disableNavigationAbortUntilNextDestinationIsReached = !canUserAbort;
    EventBus::Publish(NavMeshAgentControllerEvent::DestinationWasSet(this));
}

void PlayerControl::StopNavigation() {
    StopNavigationInternal();
    EventBus::Publish(NavMeshAgentControllerEvent::NavigationStopped(this));
}

void PlayerControl::StopNavigationInternal() {
    // Without this guard, a stop during a freeze or a look would put the player into free control.
    if (state != NAV_MESH_CONTROLLER) return;
    hasDestinationTransformLookTarget = false;
    shouldHandleArrival = false;
    isDestinationRotationSet = false;
    if (!isNavmeshControllerReachedDestinationEventFired) {
        // Set before the listeners run, so that one which stops the navigation itself does not
        // raise the event a second time.
        isNavmeshControllerReachedDestinationEventFired = true;
        onNavmeshControllerReachedDestination.Invoke();
    }
    // Must precede the change of state, which disables the agent.
    if (const Ref<NavMeshAgent> agent = Agent(); agent && agent->Enabled()) agent->ResetPath();
    SetState(PLAYER_CONTROLLER);
    // Back to the default, since `WalkToDestination` sets no radius of its own and would inherit
    // this one.
    navigationStoppingDistance = 0.5f;
    disableNavigationAbortUntilNextDestinationIsReached = false;
}

bool PlayerControl::IsNavmeshControllerAtDestination() const {
    // Finding the agent only fills the controller's cache.
    const Ref<NavMeshAgent> agent = const_cast<PlayerControl&>(*this).Agent();
    // With no agent nothing can walk, so the walk counts as finished instead of lasting for ever.
    if (!agent) return true;
    const Vector3 destination = agent->Destination();
    const Vector3 player = GetTransform().Position();
    // The player's height is replaced by the destination's. From (3, 0, 4) to (3, 2, 4.4) the
    // distance is 0.4, which is within a radius of 0.5 despite the 2 units of height.
    return glm::distance(destination, Vector3(player.x, destination.y, player.z)) <= navigationStoppingDistance;
}

void PlayerControl::TouchMove(int, Vector2, Vector2) {
    if (state == NAV_MESH_CONTROLLER) StopNavigation();
}

void PlayerControl::TouchTap(int, Vector2 position) {
    if (enableNavMeshNavigation && IsPlayerControlled()) WalkToScreenPosition(position);
}

void PlayerControl::WalkToScreenPosition(Vector2 screen) {
    const Ref<Player> player = Player::Instance();
    const Ref<Camera> camera = player && player->CameraControl() ? player->CameraControl()->PlayerCamera() : nullptr;
    if (!camera) return;
    const float width = camera->PixelSize().x;
    // On a screen 1000 pixels wide, (950, 80) and (100, 30) are ignored, while (100, 60) goes on
    // to the ray.
    if ((screen.y < 100 && screen.x > width - 75) || (screen.x < 190 && screen.y < 50)) return;
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(screen), 100, navMeshLayerMask);
    // Objects with this tag refuse the walk even when the settings allow walking on everything.
    if (!hit || hit->Object->Tag() == "ClickInteraction") return;
    const auto settings = Settings::TryGet<LegacyNavigationSettings>();
    // Missing settings count as the option being off, which leaves the floor.
    if (!(settings && settings->UseClickWalkOnEverything) && hit->Object->Tag() != "Floor") return;
    WalkToDestination(hit->Point, true);
}

Ref<Camera> PlayerControl::ActiveCamera() const {
    return GetComponentInChildren<Camera>();
}

void PlayerControl::UpdateNavMeshController() {
    if (!IsNavmeshControllerAtDestination()) return;
    // A walk that asked for no orientation ends on arrival: left in the walking state, the player could not interact.
    if (!shouldHandleArrival || !isDestinationRotationSet) {
        StopNavigationInternal();
        return;
    }
    Transform& player = GetTransform();
    const Ref<Camera> camera = ActiveCamera();
    // Worked out anew each frame, as the target may move and the player's turn may shift the
    // camera. Measuring from the camera makes the pitch fit the height of the eye.
    if (hasDestinationTransformLookTarget && lookAtTransform) {
        const Vector3 from = camera ? camera->GetTransform().Position() : player.Position();
        destinationEulerAngles = LookEulerAngles(lookAtTransform->Position() - from);
    }
    const float deltaTime = Time::DeltaTime();
    Vector3 angles = player.EulerAngles();
    // Only the yaw changes here. The velocity field carries the speed of the turn from one frame
    // to the next.
    angles.y =
        SmoothDampAngle(angles.y, destinationEulerAngles.y, destinationYRotationVelocity, TurnSmoothing, deltaTime);
    player.SetEulerAngles(angles);
    const bool pitches = hasDestinationCameraYaw || hasDestinationTransformLookTarget;
    // Starts at the goal, so that the pitch left is 0 where none is turned. A walk that asks for a
    // pitch but finds no camera can thus still end.
    float pitch = destinationEulerAngles.x;
    if (pitches && camera) {
        Transform& view = camera->GetTransform();
        // Local angles, because the player above the camera already supplies the yaw.
        Vector3 viewAngles = view.LocalEulerAngles();
        viewAngles.x = SmoothDampAngle(viewAngles.x, destinationEulerAngles.x, destinationXRotationVelocity,
                                       TurnSmoothing, deltaTime);
        view.SetLocalEulerAngles(viewAngles);
        pitch = viewAngles.x;
    }
    // Compared the short way round, so that a turn to or across north ends too.
    const float yawLeft = std::abs(DeltaAngle(player.EulerAngles().y, destinationEulerAngles.y));
    const float pitchLeft = std::abs(DeltaAngle(pitch, destinationEulerAngles.x));
    // A yaw of 358 with a goal of 1 leaves 3 degrees: enough to end a walk that also pitches, if
    // the pitch is as close, but not one that turns the yaw alone.
    if (pitches ? yawLeft < 3.5f && pitchLeft < 3.5f : yawLeft < 1) StopNavigationInternal();
}

void PlayerControl::RunStateStep() {
    switch (state) {
        case PLAYER_CONTROLLER: UpdatePlayerControl(); break;
        case NAV_MESH_CONTROLLER: UpdateNavMeshController(); break;
        case LOOK_AT_TARGET: SmoothLookAt(); break;
        case LOOK_AT_ABOVE: return;
        case RETURNING: EndSmoothLookAt(); break;
        case FREEZE: FreezeUpdate(); break;
        default: throw ArgumentOutOfRangeException(fmt::format("No motion state {}", static_cast<int>(state)));
    }
    Transform& player = GetTransform();
    const Vector3 position = player.Position();
    // The state is read after the step, so a walk that ended in this frame is snapped at once.
    // With a start height of 1.0, a player at 0.95 is left there and one at 0.85 is lifted to 1.0;
    // being higher is never corrected.
    if (state == PLAYER_CONTROLLER && doFreezeToFloor && startPosY - 0.1f > position.y) {
        player.SetPosition({position.x, startPosY, position.z});
    }
}

void PlayerControl::OnUpdate() {
    // A walk that other code asked of the controller itself.
    NavMeshAgentController::OnUpdate();
    // Read after the base class's update, so movement made there is not part of `deltaPosition`.
    const Vector3 before = GetTransform().Position();
    // A locked camera skips the state's step and the floor snap, whatever the state, but a pending
    // hand-back below still goes through.
    if (lockCameraState) {
        FreezeUpdate();
    } else {
        RunStateStep();
    }
    const Input& input = Input::Current();
    // The frame of the release counts as busy too: a button let go in frame 3 gives control back
    // in frame 4 at the earliest.
    if (returnToPlayerControlNextTick && !input.IsHeld(MouseButton::Left) && !input.WentDown(MouseButton::Left) &&
        !input.WentUp(MouseButton::Left)) {
        SetState(giveBackControlState);
        returnToPlayerControlNextTick = false;
    }
    deltaPosition = GetTransform().Position() - before;
}

}  // namespace Praxim
