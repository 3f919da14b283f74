/*
 * Runs a second camera beside the player's and switches between them. `OnAwake` finds or makes it;
 * `MoveTo`, `MoveBetween` and the methods built on them switch it on and then either glide it
 * there once (`TweenTo`) or let `OnUpdate` draw it after a transform frame by frame (`Follow`).
 * The flags for panning, following, tracking and animation decide what may move the camera, so
 * that a glide, a follow and a clip do not work against each other. `MoveToPlayer` glides back
 * and, at the end, gives drawing and control to the player again.
 */
#include "framework/player/camera/CustomCameraControl.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/MotionClip.h"
#include "engine/animation/MotionPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/DepthOfField.h"
#include "engine/world/QualitySettings.h"
#include "framework/characters/model/Character.h"
#include "framework/player/Player.h"
#include "framework/player/control/Looking.h"
#include "framework/player/control/PlayerControl.h"

namespace Praxim {
namespace {

void SetPlayerState(PlayerControl::SmoothMotion state) {
    if (const Ref<Player> player = Player::Instance(); player && player->CameraControl()) {
        player->CameraControl()->SetState(state);
    }
}

/// Whether something solid stands on the straight way from one place of the camera towards another: anything but the
/// camera itself, the player, who looks from one end, and the characters, whose places for the camera stand close
/// about them. A ray that starts inside a collider does not see it, so the way is looked along from both ends.
bool SolidAlong(const SceneObject& camera, Vector3 from, Vector3 to) {
    const float length = glm::distance(from, to);
    // Places that nearly coincide have nothing between them, and the direction below would divide
    // by a length near 0.
    if (length < 1e-4f) return false;
    const Ref<Player> player = Player::Instance();
    const SceneObject* playerObject = player ? &player->Object() : nullptr;
    // All hits are looked at, not just the nearest, because a passable one may stand in front of a
    // wall.
    for (const RaycastHit& hit : Physics::RaycastAll({from, (to - from) / length}, length)) {
        bool passable = false;
        // Climbs through the parents, so a collider on a character's hand counts as the character.
        for (const SceneObject* at = &hit.Collider->Object(); at && !passable; at = at->ParentOrNull()) {
            passable = at == &camera || at == playerObject || at->GetComponent<Character>();
        }
        if (!passable) return true;
    }
    return false;
}

bool SolidBetween(const SceneObject& camera, Vector3 one, Vector3 other) {
    return SolidAlong(camera, one, other) || SolidAlong(camera, other, one);
}

// Searches depth first and starts with the object itself, so the first child's whole branch comes
// before the second child.
Ref<Transform> FindNamed(SceneObject& object, std::string_view name) {
    if (object.Name() == name) return object.GetTransform();
    for (const Ref<SceneObject>& child : object.Children()) {
        if (Ref<Transform> found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void CustomCameraControl::CameraAnimation::Describe(TypeBuilder<CameraAnimation>& type) {
    type.Field("name", &CameraAnimation::name).Field("animation", &CameraAnimation::animation);
}

void CustomCameraControl::Describe(TypeBuilder<CustomCameraControl>& type) {
    type.Base<Component>()
        .Field("customCamera", &CustomCameraControl::customCamera)
        .Field("cameraSmoothTime", &CustomCameraControl::cameraSmoothTime)
        .Field("animations", &CustomCameraControl::animations)
        .Field("onActiveChanged", &CustomCameraControl::onActiveChanged)
        .Method("EnableCustomCamera", &CustomCameraControl::EnableCustomCamera)
        .Method("DisableCustomCamera", &CustomCameraControl::DisableCustomCamera)
        .Method("StopCustomCamera", &CustomCameraControl::StopCustomCamera)
        .Method("StopTweens", &CustomCameraControl::StopTweens)
        .Method("ToggleDialogEffects", &CustomCameraControl::ToggleDialogEffects);
}

void CustomCameraControl::OnAwake() {
    SetIsCustomCameraActive(false);
    playerCamera = GetComponentInChildren<Camera>(Inactive::Include);
    toggleAudioListener = true;
    if (customCamera) {
        SetCameraEnabledState(customCamera, false);
    } else if (playerCamera) {
        // Made in this object's scene, not the active one, so that it goes when the scene is unloaded.
        const Ref<SceneObject> here(&Object());
        // When the camera sits on the player's own object, copying that object would make a second
        // player, so only the camera's settings go to a new object. Otherwise the whole camera
        // object is copied, with its other components and children.
        if (playerCamera->Object().GetComponent<Player>()) {
            const Ref<SceneObject> object = SceneObject::Create("CustomCamera", here);
            object->SetParent(nullptr, Keep::LocalPlacement);
            customCamera = object->AddComponent<Camera>();
            customCamera->CopyFrom(*playerCamera);
            // The new object gets no audio listener. If listeners were still switched with the
            // cameras, turning the player's camera off would leave neither of the two listening.
            toggleAudioListener = false;
            // Off until it is wanted, or two cameras would draw.
            SetCameraEnabledState(customCamera, false);
        } else {
            const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&playerCamera->Object()), here);
            copy->SetName("CustomCamera");
            copy->SetParent(nullptr, Keep::LocalPlacement);
            customCamera = copy->GetComponent<Camera>();
            SetCameraEnabledState(customCamera, false);
            // The player's camera is also found on an inactive object, whose copy may be inactive
            // too. The camera itself was switched off one step before, so activating the copy does
            // not make it draw.
            copy->SetActive(true);
        }
    }
    if (customCamera) cameraAnimation = customCamera->Object().AddComponent<MotionPlayer>();
}

void CustomCameraControl::SetIsCustomCameraActive(bool value) {
    // Set before the listeners run, so one that asks `IsCustomCameraActive` sees the new value.
    // They are called even when the value does not change.
    isCustomCameraActive = value;
    onActiveChanged.Invoke(value);
}

void CustomCameraControl::EnableCustomCamera() {
    SetCameraEnabledState(customCamera, true);
    SetCameraEnabledState(playerCamera, false);
    SetPlayerState(PlayerControl::FREEZE);
    SetIsCustomCameraActive(true);
}

void CustomCameraControl::DisableCustomCamera() {
    SetCameraEnabledState(customCamera, false);
    SetCameraEnabledState(playerCamera, true);
    SetPlayerState(PlayerControl::PLAYER_CONTROLLER);
    SetIsCustomCameraActive(false);
}

// A missing camera is skipped, so the switch still works on the other one. The raycaster goes with
// its camera, so that of these two only the one that draws casts rays for the pointer.
void CustomCameraControl::SetCameraEnabledState(const Ref<Camera>& camera, bool enabled) const {
    if (!camera) return;
    camera->SetEnabled(enabled);
    if (const Ref<PhysicsRaycaster> raycaster = camera->GetComponent<PhysicsRaycaster>())
        raycaster->SetEnabled(enabled);
    if (const Ref<AudioListener> listener = camera->GetComponent<AudioListener>(); listener && toggleAudioListener)
        listener->SetEnabled(enabled);
}

void CustomCameraControl::ToggleDialogEffects(bool on) {
    // The custom camera may be a copy of the player's, effect and all, that stands outside the player.
    std::vector<Ref<DepthOfField>> lenses = GetComponentsInChildren<DepthOfField>(Inactive::Include);
    // A custom camera under this object is already covered by the search above; only one outside
    // adds its lenses.
    if (customCamera && !customCamera->Object().IsWithin(Object())) {
        for (Ref<DepthOfField>& lens : customCamera->Object().GetComponentsInChildren<DepthOfField>(Inactive::Include))
            lenses.push_back(std::move(lens));
    }
    // Below quality level 3 the effect stays off even when asked for; switching off works at every
    // level.
    const bool shown = on && QualitySettings::GetQualityLevel() >= 3;
    for (const Ref<DepthOfField>& lens : lenses) lens->SetEnabled(shown);
}

void CustomCameraControl::MoveTo(const Ref<Transform>& destination, float blendTime, bool smoothFollow,
                                 bool resetVeloctiy) {
    if (!customCamera) return;
    if (!isCustomCameraActive) {
        // The custom camera starts from the player's view, so the switch itself shows no jump.
        // When it is already on, it moves on from where it stands.
        if (playerCamera) {
            customCamera->GetTransform().SetPosition(playerCamera->GetTransform().Position());
            customCamera->GetTransform().SetRotation(playerCamera->GetTransform().Rotation());
        }
        EnableCustomCamera();
    }
    if (smoothFollow) {
        MoveToAndSmoothFollow(destination, blendTime, resetVeloctiy);
    } else {
        TweenTo(destination, blendTime, false);
    }
}

void CustomCameraControl::MoveBetween(const Ref<Transform>& start, const Ref<Transform>& destination, float blendTime,
                                      bool smoothFollow, bool resetVeloctiy) {
    if (!customCamera) return;
    if (!isCustomCameraActive) EnableCustomCamera();
    // A given start is applied even when the custom camera is already on. Without one it sets off
    // from wherever it stood last.
    if (start) {
        customCamera->GetTransform().SetPosition(start->Position());
        customCamera->GetTransform().SetRotation(start->Rotation());
    }
    if (smoothFollow) {
        MoveToAndSmoothFollow(destination, blendTime, resetVeloctiy);
    } else {
        TweenTo(destination, blendTime, false);
    }
}

bool CustomCameraControl::MoveToNamedChild(const Ref<SceneObject>& parent, std::string_view childName,
                                           float blendingTime, bool smoothFollow, bool resetVelocity) {
    if (!parent) return false;
    if (parent->Children().empty()) {
        Logger::Error(fmt::format("Designated parent object {}has no children", parent->ToString()), parent.Get());
        return false;
    }
    const Ref<Transform> found = FindNamed(*parent, childName);
    if (!found) return false;
    MoveTo(found, blendingTime, smoothFollow, resetVelocity);
    // True says that the child was found; a false lets `Player::SetCameraPosition` work out a
    // place of its own.
    return true;
}

void CustomCameraControl::SetCustomCamera(const Ref<Transform>& destination, float blendTime) {
    MoveTo(destination, blendTime, false, true);
}

bool CustomCameraControl::SetCustomCamera(std::string_view cameraAngleName, const Ref<Character>& npc, float blendTime,
                                          bool smoothFollow) {
    return npc && MoveToNamedChild(Ref<SceneObject>(&npc->Object()), cameraAngleName, blendTime, smoothFollow, true);
}

void CustomCameraControl::MoveToPlayer(float blendTime) {
    if (playerCamera) TweenTo(playerCamera->GetTransform(), blendTime, true);
}

void CustomCameraControl::MoveToAndSmoothFollow(const Ref<Transform>& follow, float smoothTime, bool resetVelocity) {
    followTransform = follow;
    StopTweens();
    if (resetVelocity) ResetVelocity();
    cameraSmoothTime = smoothTime;
    inPanningMode = false;
    inFollowMode = true;
    // Tracking ends with each new follow, so the methods that want both must set it after this
    // call.
    inTrackingMode = false;
}

void CustomCameraControl::TweenTo(const Ref<Transform>& target, float blendTime, bool disableOnEnd) {
    // Panning holds `Follow` off while the tweens run. After a glide that does not go back to the
    // player it stays set until a follow or an animation begins.
    inPanningMode = true;
    inFollowMode = false;
    inTrackingMode = false;
    StopTweens();
    if (!customCamera || !target) return;
    Transform& camera = customCamera->GetTransform();
    // A glide never takes the camera through a wall, a rack or a pane: where one stands in the way, it cuts.
    if (blendTime > 0 && !SolidBetween(customCamera->Object(), camera.Position(), target->Position())) {
        // The target's place is read once, here, so a target that moves later is not chased.
        positionTween = Tweens::Move(camera, target->Position(), blendTime).SetEase(Ease::OutSine);
        rotationTween = Tweens::LocalRotate(camera, target->Rotation(), blendTime).SetEase(Ease::OutSine);
        if (disableOnEnd) {
            positionTween.OnComplete({this, [this] {
                                          DisableCustomCamera();
                                          inPanningMode = false;
                                      }});
        }
        return;
    }
    // Reached for a blend time of 0 or a blocked way. With `disableOnEnd` the player then gets
    // control back at once instead of at the end of a glide.
    camera.SetPosition(target->Position());
    camera.SetRotation(target->Rotation());
    if (disableOnEnd) {
        DisableCustomCamera();
        inPanningMode = false;
    }
}

void CustomCameraControl::MoveToAndTrackTransform(const Ref<Transform>& destination, const Ref<Transform>& tracked,
                                                  float blendTime, bool resetVelocity) {
    const Ref<Player> player = Player::Instance();
    const Ref<Camera> from = player && player->CameraControl() ? player->CameraControl()->PlayerCamera() : nullptr;
    MoveBetween(from ? from->GetTransform() : Ref<Transform>(), destination, blendTime, true, resetVelocity);
    trackingTransform = tracked;
    inTrackingMode = true;
}

void CustomCameraControl::MoveBetweenAndTrackTransform(const Ref<Transform>& start, const Ref<Transform>& destination,
                                                       const Ref<Transform>& tracked, float blendTime,
                                                       bool resetVelocity) {
    MoveBetween(start, destination, blendTime, true, resetVelocity);
    trackingTransform = tracked;
    inTrackingMode = true;
}

// Only changes the aim and the damping time. They take effect while the camera follows a
// transform, as `OnUpdate` calls `Follow` in no other mode.
void CustomCameraControl::TrackTransform(const Ref<Transform>& tracked, float blendTime) {
    trackingTransform = tracked;
    inTrackingMode = true;
    cameraSmoothTime = blendTime;
}

void CustomCameraControl::PlayAnimation(std::string_view animName, bool disableAfterPlaying, Action doneCallback) {
    const auto entry = std::ranges::find(animations, animName, &CameraAnimation::name);
    // An unknown name ends here, and `doneCallback` is not run.
    if (entry == animations.end() || !cameraAnimation) return;
    StopTweens();
    ResetVelocity();
    inPanningMode = false;
    inFollowMode = false;
    // A later animation without a callback must not run the one an earlier animation was given.
    animationDoneCallback = std::move(doneCallback);
    endAfterAnimation = false;
    if (!isCustomCameraActive) {
        EnableCustomCamera();
        // Only an animation that switched the camera on may switch it off again: when a dialog
        // already uses the camera, it stays on even if `disableAfterPlaying` is true.
        endAfterAnimation = disableAfterPlaying;
    }
    posBeforeAnimation = customCamera->GetTransform().Position();
    rotBeforeAnimation = customCamera->GetTransform().Rotation();
    cameraAnimation->AddClip(entry->animation, "anim");
    cameraAnimation->SetDefaultClip("anim");
    cameraAnimation->Play("anim");
    inAnimationMode = true;
}

void CustomCameraControl::StopTweens() {
    positionTween.Kill();
    rotationTween.Kill();
}

// The damping carries its speed from frame to frame in these six values; left over from an earlier
// move, they would push the new one off in the old direction.
void CustomCameraControl::ResetVelocity() {
    xVelocityRot = yVelocityRot = zVelocityRot = 0;
    xVelocityPos = yVelocityPos = zVelocityPos = 0;
}

void CustomCameraControl::OnUpdate() {
    if (inAnimationMode) {
        if (cameraAnimation && cameraAnimation->IsPlaying()) return;
        Logger::Info("FINISHED PLAYING ANIM", this);
        inAnimationMode = false;
        // The member is emptied before the call, so a callback that starts another animation can
        // store its own without losing it.
        if (const Action done = std::exchange(animationDoneCallback, nullptr)) done();
        if (endAfterAnimation) {
            customCamera->GetTransform().SetPosition(posBeforeAnimation);
            customCamera->GetTransform().SetRotation(rotBeforeAnimation);
            DisableCustomCamera();
        }
        return;
    }
    if (inFollowMode && !inPanningMode && Time::Scale() > 0) Follow();
}

void CustomCameraControl::Follow() {
    if (!followTransform || !customCamera) return;
    Quaternion wanted = followTransform->Rotation();
    if (inTrackingMode && trackingTransform) {
        // The aim is taken from the place being followed, not from where the camera is on its way,
        // so it is already the view on arrival. If both points coincide there is no direction, and
        // the followed rotation stays.
        const Vector3 direction = trackingTransform->Position() - followTransform->Position();
        if (glm::length(direction) > 1e-6f) wanted = Looking::LookRotation(direction);
        trackRotation = wanted;
    }
    const float deltaTime = Time::DeltaTime();
    Transform& camera = customCamera->GetTransform();
    const Vector3 from = camera.EulerAngles();
    const Vector3 to = ToEuler(wanted);
    // Each angle takes the short way round: from 350 to 10 degrees it turns 20 forward, not 340
    // back.
    const Vector3 angles{SmoothDampAngle(from.x, to.x, xVelocityRot, cameraSmoothTime, deltaTime),
                         SmoothDampAngle(from.y, to.y, yVelocityRot, cameraSmoothTime, deltaTime),
                         SmoothDampAngle(from.z, to.z, zVelocityRot, cameraSmoothTime, deltaTime)};
    // A NaN written here would be read back as the starting angle in the next frame and never go
    // away.
    if (!Looking::AnyNaN(angles)) camera.SetEulerAngles(angles);
    const Vector3 at = camera.Position();
    const Vector3 goal = followTransform->Position();
    const Vector3 position{SmoothDamp(at.x, goal.x, xVelocityPos, cameraSmoothTime, deltaTime),
                           SmoothDamp(at.y, goal.y, yVelocityPos, cameraSmoothTime, deltaTime),
                           SmoothDamp(at.z, goal.z, zVelocityPos, cameraSmoothTime, deltaTime)};
    if (!Looking::AnyNaN(position)) camera.SetPosition(position);
}

}  // namespace Praxim
