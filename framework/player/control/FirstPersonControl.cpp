/*
 * Turns mouse, key, touch and navigation input into movement of a player whose yaw sits on its own
 * transform and whose pitch sits on a separate camera transform. The state set through SetState
 * separates free walking, nav mesh walks, looking at a target and gliding back. Looks share one
 * goal transform, targetCameraPosition, and one stored return pose, which has to be taken before
 * the player is moved away. Each damped glide advances one step per call and keeps its speed in
 * fields between calls. Steps by key or drag end in Step, which holds the player to the nav mesh.
 * A second, smaller control walks an agent to clicked floor points.
 */
#include "framework/player/control/FirstPersonControl.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/player/Player.h"
#include "framework/player/control/Looking.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

using Looking::AngleBetween;
using Looking::AnyNaN;
using Looking::LookRotation;

// Smooth time of the glide back to the return pose and of the pitch that goes with it.
constexpr float ReturnSmoothing = 0.2f;
// Seconds a return may last before OnUpdate puts the player at the return pose outright.
constexpr float ReturnTimeOut = 3;
/// Degrees of turn per pixel of mouse movement, at a sensitivity of 1.
constexpr float MouseDegreesPerPixel = 0.15f;
// How far the pointer may travel between press and release for the pair to count as a tap.
constexpr float ClickSlopPixels = 8;
// Degrees per second: a frame of 0.02 s turns the player by 1.2 degrees.
constexpr float KeyTurnSpeed = 60;

// The fallback is static because a reference is returned; it carries the struct's default values
// while no settings asset is found.
const FirstPersonControlSettings& ControlSettings() {
    static const FirstPersonControlSettings defaults;
    const auto settings = Settings::TryGet<FirstPersonControlSettings>();
    return settings ? *settings : defaults;
}

// Distance from the target at which SmoothLookAt places its goal; 1 when there are no dialog
// camera settings.
float TalkZoomDistance() {
    const auto settings = Settings::TryGet<DialogCameraSettings>();
    return settings ? settings->TalkZoomDistance : 1;
}

// Exists is asked first, so Instance is not called while there is no manager.
bool InDialog() {
    return DialogManager::Exists() && DialogManager::Instance().IsInDialog();
}

// Cuts damping remainders such as 0.00005 to 0. NaN fails the comparison and passes through, so
// the AnyNaN check after it still catches it.
float ZeroWhenTiny(float value) {
    return std::abs(value) < 1e-4f ? 0 : value;
}

}  // namespace

void FirstPersonControlSettings::Describe(TypeBuilder<FirstPersonControlSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("IsCamRotSanityCheckEnabled", &FirstPersonControlSettings::IsCamRotSanityCheckEnabled)
        .Field("DefaultCameraTiltAngle", &FirstPersonControlSettings::DefaultCameraTiltAngle)
        .Field("CameraSmoothDampingTime", &FirstPersonControlSettings::CameraSmoothDampingTime);
}

void FirstPersonControl::Describe(TypeBuilder<FirstPersonControl>& type) {
    type.Base<PlayerControl>()
        .Field("enableMouseLook", &FirstPersonControl::enableMouseLook)
        .Field("enableWalkOnLeftButton", &FirstPersonControl::enableWalkOnLeftButton)
        .Field("enableMovement", &FirstPersonControl::enableMovement)
        .Field("fpsControl", &FirstPersonControl::fpsControl)
        .Field("maxLookAngleUp", &FirstPersonControl::maxLookAngleUp)
        .Field("maxLookAngleDown", &FirstPersonControl::maxLookAngleDown)
        .Field("enableRotateOnScreenEdge", &FirstPersonControl::enableRotateOnScreenEdge)
        .Field("rotateZone", &FirstPersonControl::rotateZone)
        .Field("rotateSpeed", &FirstPersonControl::rotateSpeed)
        .Field("rotateLimit", &FirstPersonControl::rotateLimit)
        .Field("invertTouchMoveX", &FirstPersonControl::invertTouchMoveX)
        .Field("invertTouchMoveY", &FirstPersonControl::invertTouchMoveY)
        .Field("dragDefaultCamAngle", &FirstPersonControl::dragDefaultCamAngle)
        .Method("LookAtAbove", &FirstPersonControl::LookAtAbove)
        .Method("LookAtPlayer", &FirstPersonControl::LookAtPlayer)
        .Method("ReturnToPlayer", &FirstPersonControl::ReturnToPlayer)
        .Method("MoveToPlayer", &FirstPersonControl::MoveToPlayer)
        .Method("HardResetToPlayer", &FirstPersonControl::HardResetToPlayer);
}

// The goal transform is created beside the player, not below it: as a child it would move along
// with the player that glides towards it. The return pose starts as the initial pose, so a return
// before the first look has a place to go.
void FirstPersonControl::OnCreated() {
    PlayerControl::OnCreated();
    if (Transform* view = View()) initialCameraRotation = view->LocalRotation();
    const Ref<SceneObject> targetCamera = SceneObject::Create("TargetCamera", Object().Parent());
    targetCameraPosition = targetCamera->GetTransform();
    RememberReturnPose();
}

// The transform that carries the pitch, or null when there is no camera or the camera sits on the
// player's own object. In the latter case writing pitch would tilt the player itself, so callers
// skip their pitch work on null.
Transform* FirstPersonControl::View() const {
    const Ref<Camera> camera = PlayerCamera();
    if (!camera || &camera->Object() == &Object()) return nullptr;
    return &camera->GetTransform();
}

// Overwrites the stored pose with the present one, so call it before moving the player, as
// LookAtAbove does.
void FirstPersonControl::RememberReturnPose() {
    returnPosition = GetTransform().Position();
    returnRotation = GetTransform().Rotation();
}

void FirstPersonControl::SetEnableMovement(bool value) {
    if (debug) Logger::Info(fmt::format("FirstPersonControl.EnableMovement = {}", value), this);
    enableMovement = value;
}

void FirstPersonControl::SetEnableMouseLook(bool value) {
    if (debug) Logger::Info(fmt::format("FirstPersonControl.EnableMouseLook = {}", value), this);
    enableMouseLook = value;
}

// The tolerance is 1 degree: a yaw of 359.6 against a goal of 0.2 is 0.6 apart and has arrived.
bool FirstPersonControl::IsAtRotationTarget() const {
    // Read as its name says: the short way round, whether the yaw has arrived.
    return std::abs(DeltaAngle(GetTransform().EulerAngles().y, DestinationEulerAngles().y)) <= 1;
}

// Handles one drag by its larger axis: sideways turns the player, otherwise it walks, also when
// both are equal. A drag during an auto-navigation stops it and takes effect in the same call,
// unless that navigation may not be aborted.
void FirstPersonControl::TouchMove(int, Vector2, Vector2 movement) {
    if (InDialog() || State() == FREEZE) return;
    if (State() == NAV_MESH_CONTROLLER) {
        if (!CanUserAbortNavigation()) {
            Logger::Warning("User cannot abort this auto-navigation", this);
            return;
        }
        StopNavigation();
    }
    movingForward = false;
    movingBackward = false;
    const float deltaTime = Time::DeltaTime();
    if (Transform* view = View()) {
        // Eases the view back to its initial rotation while dragging, by 4% of the rest in a 0.02
        // s frame. The clamp makes frames of half a second or more land on it exactly instead of
        // overshooting.
        view->SetLocalRotation(glm::slerp(view->LocalRotation(), initialCameraRotation, Clamp01(2 * deltaTime)));
    }
    // At least 1, so the divisions below hold for a width of 0. Both axes are divided by the
    // width, which makes equal drags count equally in either direction.
    const float width = std::max(1, Screen::Current().CurrentResolution().Width);
    Transform& player = GetTransform();
    if (std::abs(movement.x) > std::abs(movement.y)) {
        // On a screen 1000 pixels wide, a drag of 100 pixels turns by 100 / 1000 * 150 = 15
        // degrees.
        const float degrees = movement.x / width * 150 * (invertTouchMoveX ? -1.0f : 1.0f);
        player.SetRotation(glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)) * player.Rotation());
        return;
    }
    // At a width of 1000, a drag of 50 pixels gives a step of 0.6. It is not scaled by frame time,
    // since the drag is already a distance.
    const float step = movement.y / width * 12;
    const Vector3 forward = player.TransformVector({0, 0, 1});
    const Vector3 motion = forward * step * (invertTouchMoveY ? -1.0f : 1.0f) - Vector3(0, 1, 0) * gravity * deltaTime;
    movingForward = step > 0;
    movingBackward = step < 0;
    Step(motion, motion);
}

// Jumps to the named object's pose without a glide. The view's pitch is levelled first, so that
// the object's rotation alone decides where the camera looks.
void FirstPersonControl::LookAtAbove(std::string_view objectName) {
    if (IsLocked) return;
    const Ref<SceneObject> above = Scenes::Find(objectName);
    if (!above) {
        Logger::Error(fmt::format("No object named \"{}\" to look from", objectName), this);
        return;
    }
    if (Transform* view = View()) {
        Vector3 angles = view->LocalEulerAngles();
        view->SetLocalEulerAngles({0, angles.y, angles.z});
    }
    hasCustomCamera = false;
    SetState(LOOK_AT_ABOVE);
    // The player's own transform stands in as target: without a target or custom camera,
    // EndSmoothLookAt would skip the glide back.
    target = GetTransform();
    RememberReturnPose();
    GetTransform().SetPosition(above->GetTransform().Position());
    GetTransform().SetRotation(above->GetTransform().Rotation());
}

void FirstPersonControl::LookAtPlayer() {
    if (!IsLocked) MoveToPlayer();
}

// Stores the view's x angle, its pitch, in camRotYAngle. EndSmoothLookAt brings the view back to
// this value; without a view the old one stays.
void FirstPersonControl::ResetYAngle() {
    if (Transform* view = View()) camRotYAngle = view->LocalEulerAngles().x;
}

// Restores the position only and at once; the rotation stays as it is, unlike in
// ForceDefaultState.
void FirstPersonControl::ReturnToPlayer() {
    if (IsLocked) return;
    GetTransform().SetPosition(returnPosition);
    SetState(PLAYER_CONTROLLER);
}

// The custom camera flag is cleared before MoveToTarget, which then stores a new return pose and
// lets the goal follow the target. The flag and the pending return are cleared even while locked.
void FirstPersonControl::LookAtTargetObject(Ref<Transform> lookTarget) {
    hasCustomCamera = false;
    CancelReturnToPlayerControl();
    if (!IsLocked) MoveToTarget(std::move(lookTarget));
}

// With a custom camera, the return pose stored earlier is kept and the goal is only turned towards
// the target. Otherwise the present pose becomes the one to return to.
void FirstPersonControl::MoveToTarget(Ref<Transform> lookTarget) {
    SetState(LOOK_AT_TARGET);
    target = std::move(lookTarget);
    if (!hasCustomCamera) {
        RememberReturnPose();
        CalculateAveragePosition();
    } else if (target) {
        targetCameraPosition->SetRotation(LookRotation(target->Position() - targetCameraPosition->Position()));
    }
}

// Moves the target's transform itself. A custom camera has to be re-aimed here because
// SmoothLookAt leaves its pose alone; without one, SmoothLookAt works out the aim anew on each
// call.
void FirstPersonControl::SetTargetPosition(Vector3 point) {
    if (!target) return;
    target->SetPosition(point);
    if (hasCustomCamera) {
        targetCameraPosition->SetRotation(LookRotation(target->Position() - targetCameraPosition->Position()));
    }
}

void FirstPersonControl::MoveToPlayer() {
    if (LockCameraState() || IsLocked) return;
    // Restarts the count towards ReturnTimeOut: 2 s left over from an earlier return would leave
    // this one only 1 s.
    timeInState = 0;
    SetState(RETURNING);
}

// Makes the given pose the one to return to, then starts the glide. The custom camera flag keeps
// EndSmoothLookAt from ending at once when there is no target. The new pose is stored even if
// MoveToPlayer then refuses because of a lock.
void FirstPersonControl::MoveToNewPlayerPosition(const Transform& pose) {
    hasCustomCamera = true;
    returnPosition = pose.Position();
    returnRotation = pose.Rotation();
    MoveToPlayer();
}

// Sets a fixed goal, with the rotation as Euler angles. SmoothLookAt does not recompute it while
// the custom camera flag is set. The return pose is the player's own, since only the goal has been
// moved here.
void FirstPersonControl::SetCustomCameraPosition(Vector3 position, Vector3 rotation) {
    target = nullptr;
    targetCameraPosition->SetPosition(position);
    targetCameraPosition->SetEulerAngles(rotation);
    hasCustomCamera = true;
    SetState(LOOK_AT_TARGET);
    RememberReturnPose();
}

// Leaves the player where it stands and makes that the return pose, whereas ForceDefaultState
// jumps to the stored one.
void FirstPersonControl::HardResetToPlayer() {
    hasCustomCamera = false;
    RememberReturnPose();
    SetState(PLAYER_CONTROLLER);
}

void FirstPersonControl::ForceDefaultState() {
    SetState(PLAYER_CONTROLLER);
    GetTransform().SetPosition(returnPosition);
    GetTransform().SetRotation(returnRotation);
    hasCustomCamera = false;
}

// Works out the point to look at from the target's position; without a target the last point is
// kept.
void FirstPersonControl::CalculateAveragePosition() {
    if (!target) return;
    Vector3 aim = target->Position();
    // In dialogs on mobile the aim moves 0.6 sideways. With the target at the origin and the
    // player at (0, 0, 2), the cross product is (1, 0, 0) and the aim becomes (-0.6, 0, 0). The
    // length check avoids normalizing a zero vector when both stand at the same point.
    if (SystemInfo::IsMobilePlatform() && InDialog()) {
        const Vector3 away = GetTransform().Position() - aim;
        if (glm::length(away) > 1e-6f) aim += glm::cross(Vector3(0, 1, 0), glm::normalize(away)) * -0.6f;
    }
    // Lowers the aim along the target's own up axis: an upright, unscaled target at height 1.6 is
    // looked at near 1.25.
    aim += target->TransformVector({0, 1, 0}) * -0.35f;
    targetAveragePosition = aim;
}

// Takes one damping step towards the goal, per axis, for angles and position. The two sets of
// velocity fields carry the speed from call to call, so it needs one call per frame to run
// smoothly.
void FirstPersonControl::GlideTowards(const Transform& goal, float smoothTime) {
    const float deltaTime = Time::DeltaTime();
    Transform& player = GetTransform();
    const Vector3 from = player.EulerAngles();
    const Vector3 to = goal.EulerAngles();
    const Vector3 angles{ZeroWhenTiny(SmoothDampAngle(from.x, to.x, xVelocity, smoothTime, deltaTime)),
                         ZeroWhenTiny(SmoothDampAngle(from.y, to.y, yVelocity, smoothTime, deltaTime)),
                         ZeroWhenTiny(SmoothDampAngle(from.z, to.z, zVelocity, smoothTime, deltaTime))};
    // A NaN result is dropped and the old angles stay; once written, it would be read back as the
    // start of the next step.
    if (!AnyNaN(angles)) player.SetEulerAngles(angles);
    const Vector3 at = player.Position();
    const Vector3 goalAt = goal.Position();
    const Vector3 position{SmoothDamp(at.x, goalAt.x, xVelocity2, smoothTime, deltaTime),
                           SmoothDamp(at.y, goalAt.y, yVelocity2, smoothTime, deltaTime),
                           SmoothDamp(at.z, goalAt.z, zVelocity2, smoothTime, deltaTime)};
    if (!AnyNaN(position)) player.SetPosition(position);
}

// Damps only the view's pitch and keeps its other angles. Its callers share xVelocity3, so a pull
// carries on with the speed the previous one left.
void FirstPersonControl::PullPitch(float goal, float smoothTime) {
    Transform* view = View();
    if (!view) return;
    Vector3 angles = view->LocalEulerAngles();
    const float pitch = SmoothDampAngle(angles.x, goal, xVelocity3, smoothTime, Time::DeltaTime());
    if (std::isnan(pitch)) return;
    view->SetLocalEulerAngles({pitch, angles.y, angles.z});
}

// Without a custom camera the goal is rebuilt on each call, so a moving target is followed. It
// lies on the line from the target to the return position: target (0, 0, 0), return (0, 0, 4) and
// distance 1 give (0, 0, 1). Using the return position, not the gliding player's, keeps the goal
// steady.
void FirstPersonControl::SmoothLookAt() {
    Transform& camera = *targetCameraPosition;
    if (!hasCustomCamera && target) {
        CalculateAveragePosition();
        Vector3 away = returnPosition - target->Position();
        if (glm::length(away) > 1e-6f) away = glm::normalize(away);
        camera.SetPosition(target->Position() + away * TalkZoomDistance());
        camera.SetRotation(LookRotation(targetAveragePosition - camera.Position()));
    }
    const Transform& player = GetTransform();
    const bool there = glm::distance(player.Position(), camera.Position()) < 0.02f &&
                       AngleBetween(player.Rotation(), camera.Rotation()) < 0.01f;
    // Within both tolerances the glide stops, which leaves the player still instead of creeping
    // on.
    if (!there) GlideTowards(camera, ControlSettings().CameraSmoothDampingTime);
    if (dragDefaultCamAngle) PullPitch(ControlSettings().DefaultCameraTiltAngle, 0.2f);
}

// Glides towards the return pose, one step per call. With neither target nor custom camera, or
// with a return position of exactly zero, it finishes without gliding.
void FirstPersonControl::EndSmoothLookAt() {
    if ((!hasCustomCamera && !target) || returnPosition == Vector3()) {
        ReturnedFromLookAt();
        return;
    }
    Transform& camera = *targetCameraPosition;
    // The shared goal transform is reused for the way back, so the look's own pose is lost from
    // here on.
    camera.SetPosition(returnPosition);
    camera.SetRotation(returnRotation);
    GlideTowards(camera, ReturnSmoothing);
    const Transform& player = GetTransform();
    if (glm::distance(player.Position(), camera.Position()) <= 0.03f &&
        AngleBetween(player.Rotation(), camera.Rotation()) <= 0.5f) {
        // Close enough counts as arrived: the call sets the exact return pose, which removes the
        // last 0.03 of distance, and the pitch is then set outright too.
        ReturnedFromLookAt();
        if (Transform* view = View()) {
            const Vector3 angles = view->LocalEulerAngles();
            view->SetLocalEulerAngles({camRotYAngle, angles.y, angles.z});
        }
    }
    PullPitch(camRotYAngle, ReturnSmoothing);
}

// Leaves the state alone and asks the player's camera control to give control back on the next
// tick. Without a player or camera control nothing is asked, and the time limit in OnUpdate is
// what ends RETURNING.
void FirstPersonControl::ReturnedFromLookAt() {
    if (const Ref<Player> player = Player::Instance(); player && player->CameraControl()) {
        player->CameraControl()->GiveBackPlayerControlNextTick(PLAYER_CONTROLLER);
    }
    hasCustomCamera = false;
    GetTransform().SetPosition(returnPosition);
    GetTransform().SetRotation(returnRotation);
}

void FirstPersonControl::OnUpdate() {
    PlayerControl::OnUpdate();
    // Comes before the lock check, so presses and releases are tracked while the camera is locked
    // as well.
    WalkOnClick();
    if (LockCameraState() || State() != RETURNING) return;
    timeInState += Time::DeltaTime();
    if (timeInState > ReturnTimeOut) ForceDefaultState();
}

void FirstPersonControl::UpdateNavMeshController() {
    PlayerControl::UpdateNavMeshController();
    // Once there, a walk that may not be broken off still may be once its turn is done.
    if (!CanUserAbortNavigation() && IsNavmeshControllerAtDestination() &&
        !(IsDestinationRotationSet() && !IsAtRotationTarget())) {
        AllowNavigationAbort();
    }
    // Read after the abort may have been allowed above, so a key held on arrival ends the
    // navigation in the same call.
    const Input& input = Input::Current();
    bool moving = input.IsHeld(MouseButton::Right);
    for (const Key key : {Key::W, Key::A, Key::S, Key::D, Key::Left, Key::Right, Key::Up, Key::Down}) {
        moving = moving || input.IsHeld(key);
    }
    if (moving && CanUserAbortNavigation() && State() == NAV_MESH_CONTROLLER) StopNavigation();
}

// Looks first, then turns by keys, then walks, so the step follows the new heading. Flags and
// velocity are cleared up front, which leaves them at rest whenever a later check returns early.
void FirstPersonControl::UpdatePlayerControl() {
    movingForward = false;
    movingBackward = false;
    velocity = {};
    const Input& input = Input::Current();
    const float deltaTime = Time::DeltaTime();
    Transform& player = GetTransform();

    const bool lookingByMouse = (enableMouseLook && input.IsHeld(MouseButton::Right)) || alwaysMouseLook;
    if (lookingByMouse) {
        MouseLook();
    } else {
        // Forgets the pointer, so the next look starts with no movement. Otherwise the view would
        // jump by the distance travelled while the button was up.
        lastPointer.reset();
        if (enableRotateOnScreenEdge) TurnAtScreenEdge(deltaTime);
    }
    if (ControlSettings().IsCamRotSanityCheckEnabled && !input.IsHeld(MouseButton::Right)) {
        PullPitch(ControlSettings().DefaultCameraTiltAngle, 0.2f);
    }
    // Also switches off turning by keys; looking by mouse and screen edge has already been done.
    if (!enableMovement) return;

    const bool left = input.IsHeld(Key::Left);
    const bool right = input.IsHeld(Key::Right);
    float turn = 0;
    if (!strafeWithArrows) turn += (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    if (!strafeWithAD) turn += (input.IsHeld(Key::D) ? 1.0f : 0.0f) - (input.IsHeld(Key::A) ? 1.0f : 0.0f);
    if (turn != 0) {
        // Right and D together add up to 2 and are clamped to 1, so two keys turn no faster than
        // one.
        turnAngle = std::clamp(turn, -1.0f, 1.0f) * KeyTurnSpeed * deltaTime;
        player.SetRotation(glm::angleAxis(glm::radians(turnAngle), Vector3(0, 1, 0)) * player.Rotation());
    }

    Vector3 direction{};
    if (input.IsHeld(Key::W) || input.IsHeld(Key::Up) || (enableWalkOnLeftButton && input.IsHeld(MouseButton::Left))) {
        direction.z += 1;
        movingForward = true;
    }
    // The right button walks backwards only while mouse look is disabled, as it otherwise turns
    // the view.
    if (input.IsHeld(Key::S) || input.IsHeld(Key::Down) || (!enableMouseLook && input.IsHeld(MouseButton::Right))) {
        direction.z -= 1;
        movingBackward = true;
    }
    if (strafeWithAD) direction.x += (input.IsHeld(Key::D) ? 1.0f : 0.0f) - (input.IsHeld(Key::A) ? 1.0f : 0.0f);
    if (strafeWithArrows) direction.x += (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Opposite keys cancel out to zero. No step is taken then, so neither gravity nor the nav mesh
    // acts on a player standing still.
    if (direction == Vector3()) return;

    sprintBoost = input.IsHeld(Key::LeftShift) && App::State::IsTestModeEnabled() ? 5.0f : 0.0f;
    const float walk = (walkSpeed + sprintBoost) * (IsDragging ? 2.0f : 1.0f);
    // Normalizing keeps diagonals from being faster: forward and sideways together would have
    // length 1.41. The result is flattened and normalized again, so a tilted player loses no
    // speed.
    const Vector3 world = player.TransformVector(glm::normalize(direction));
    const Vector3 flat =
        glm::length(Vector2(world.x, world.z)) > 1e-6f ? glm::normalize(Vector3(world.x, 0, world.z)) : Vector3();
    // Holds the plain walking speed, without the sprint boost or the doubling while dragging that
    // the motion below includes.
    velocity = flat * walkSpeed;
    const Vector3 motion = flat * walk * deltaTime - Vector3(0, 1, 0) * gravity * deltaTime;
    Step(motion, {motion.x, 0, motion.z});
}

// Moves by the first vector through a CharacterController, or by the second directly when there is
// none. The position reached is then limited to what the nav mesh allows from the starting point.
void FirstPersonControl::Step(Vector3 motion, Vector3 dropped) {
    Transform& player = GetTransform();
    const Vector3 before = player.Position();
    if (const Ref<CharacterController> mover = GetComponent<CharacterController>()) {
        mover->Move(motion);
    } else {
        player.SetPosition(before + dropped);
    }
    // The capsule fits where the mesh, kept an agent's radius from everything, does not reach: into a gap behind a
    // rack, say. A player standing there could not tap to walk away.
    player.SetPosition(NavMesh::Current().StepAlong(before, player.Position()));
}

void FirstPersonControl::WalkOnClick() {
    const Input& input = Input::Current();
    // A tap that began on the screen's graphics is theirs, also when they close under it, as the settings do.
    if (input.WentDown(MouseButton::Left)) {
        const Vector2 down = input.PointerPosition();
        clickStart = CanvasSystem::Current().GraphicsAt(down).empty() ? std::optional(down) : std::nullopt;
    }
    if (!input.WentUp(MouseButton::Left) || !clickStart) return;
    // Taking the start out clears it, so one press yields at most one tap.
    const Vector2 from = *std::exchange(clickStart, std::nullopt);
    const Vector2 at = input.PointerPosition();
    // Moving 3 by 4 pixels is a distance of 5 and still a tap; 6 by 8 is 10 and not. Graphics
    // under the release point also cancel it.
    if (glm::distance(from, at) > ClickSlopPixels || !CanvasSystem::Current().GraphicsAt(at).empty()) return;
    TouchTap(MousePointer, at);
}

// Yaw goes to the player, about the world's up axis, and pitch to the view, if fpsControl is on.
// The first call after a reset has no earlier pointer and turns nothing.
void FirstPersonControl::MouseLook() {
    const Vector2 pointer = Input::Current().PointerPosition();
    const Vector2 delta = lastPointer ? pointer - *lastPointer : Vector2();
    lastPointer = pointer;
    const float sensitivity = AxisSensitivity() * MouseDegreesPerPixel;
    Transform& player = GetTransform();
    player.SetRotation(glm::angleAxis(glm::radians(delta.x * sensitivity), Vector3(0, 1, 0)) * player.Rotation());
    Transform* view = View();
    if (!fpsControl || !view) return;
    // An x angle of 350 is read as -10. With 0.15 degrees per pixel, a pointer movement of 20 in y
    // makes it -13, which is then held between the two look limits.
    const Vector3 angles = view->LocalEulerAngles();
    // Pitch runs downwards: up is a negative angle, read back the short way round.
    const float pitch = std::clamp(DeltaAngle(0, angles.x) - delta.y * sensitivity, -maxLookAngleUp, maxLookAngleDown);
    view->SetLocalEulerAngles({pitch, angles.y, angles.z});
}

// Turns while the pointer is within rotateZone of the left or right edge, except where its y is 50
// or less.
void FirstPersonControl::TurnAtScreenEdge(float deltaTime) {
    const Vector2 pointer = Input::Current().PointerPosition();
    const float width = static_cast<float>(Screen::Current().CurrentResolution().Width);
    const int side = pointer.y > 50 && width > 0 ? (pointer.x < rotateZone           ? -1
                                                    : pointer.x > width - rotateZone ? 1
                                                                                     : 0)
                                                 : 0;
    // The speed ramps up over half a second: after 0.25 s it is half of rotateSpeed. Once
    // turnAngle reaches rotateLimit, the turn runs out as if the pointer had left the zone.
    if (side != 0 && std::abs(turnAngle) < rotateLimit) {
        startTurnTime += deltaTime;
        speed = side * rotateSpeed * Clamp01(startTurnTime / 0.5f);
    } else {
        startTurnTime = 0;
        // Slows per call, not per second: 10 becomes 8.33, then 6.94. Below 0.5 it is set to 0, as
        // division alone would not bring it to rest soon.
        speed /= 1.2f;
        if (std::abs(speed) < 0.5f) speed = 0;
    }
    // The angle turned is cleared only at a standstill. A pointer that stays in the zone therefore
    // starts a new turn after the limit has stopped the last one.
    if (speed == 0) {
        turnAngle = 0;
        return;
    }
    const float degrees = speed * deltaTime;
    turnAngle += degrees;
    Transform& player = GetTransform();
    player.SetRotation(glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)) * player.Rotation());
}

void OverviewControl::Describe(TypeBuilder<OverviewControl>& type) {
    type.Base<PlayerControl>();
}

// On release of the left button, sends the nav mesh agent to the clicked point, if the player is
// in control and navigation is enabled.
void OverviewControl::OnUpdate() {
    PlayerControl::OnUpdate();
    if (LockCameraState() || !enableNavMeshNavigation || !IsPlayerControlled()) return;
    const Input& input = Input::Current();
    if (!input.WentUp(MouseButton::Left)) return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // The ray reaches 100 units and ignores SkippedLayer. What it hits must itself be tagged
    // Floor, so a click on any other object does nothing.
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(input.PointerPosition()), 100,
                                      Physics::AllLayers & ~(1u << SkippedLayer));
    if (!hit || hit->Object->Tag() != "Floor") return;
    SetState(NAV_MESH_CONTROLLER);
    if (const Ref<NavMeshAgent> agent = Agent()) agent->SetDestination(hit->Point);
    SetShouldHandleArrival(true);
}

}  // namespace Praxim
