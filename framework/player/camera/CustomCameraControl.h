#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/events/relays/EngineEvents.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Camera;
class Character;
struct MotionClip;
class MotionPlayer;
class SceneObject;

/// A second camera that takes over from the player's for staged views: dialog close-ups, the camera places of dialog
/// timelines, camera clips, and views that follow or track an object. While it is on, the player stands frozen. It
/// glides to a place by tweens, follows a place with smoothing, or plays a clip. One per scene, on the player's object
/// or above its camera.
class CustomCameraControl final : public Highlander<CustomCameraControl> {
public:
    /// A named camera clip of the scene.
    struct CameraAnimation {
        static void Describe(TypeBuilder<CameraAnimation>& type);

        const std::string& Name() const { return name; }

        std::string name;
        std::shared_ptr<MotionClip> animation;
    };

    static void Describe(TypeBuilder<CustomCameraControl>& type);

    bool IsCustomCameraActive() const { return isCustomCameraActive; }
    /// Raises `OnActiveChanged` with the value.
    void SetIsCustomCameraActive(bool value);
    EngineBoolEvent& OnActiveChanged() { return onActiveChanged; }
    const Ref<Camera>& GetCustomCamera() const { return customCamera; }
    const Ref<Camera>& PlayerCamera() const { return playerCamera; }

    /// Custom camera on, the player's off and frozen.
    void EnableCustomCamera();
    /// The player's camera back on, and the player free.
    void DisableCustomCamera();
    /// With the camera go its pointer rays and, while the cameras' listeners are switched with them, its listener.
    void SetCameraEnabledState(const Ref<Camera>& camera, bool enabled) const;
    /// The dialog's depth of field, on the player's cameras: on only at a quality level of 3 or more.
    void ToggleDialogEffects(bool on);

    /// Glides or follows to the place; a custom camera that was off starts from the player camera's pose.
    void MoveTo(const Ref<Transform>& destination, float blendTime, bool smoothFollow, bool resetVeloctiy);
    /// As `MoveTo`, from the start's pose.
    void MoveBetween(const Ref<Transform>& start, const Ref<Transform>& destination, float blendTime, bool smoothFollow,
                     bool resetVeloctiy);
    /// Moves to the object of that name at or below the parent; false when there is none.
    bool MoveToNamedChild(const Ref<SceneObject>& parent, std::string_view childName, float blendingTime,
                          bool smoothFollow, bool resetVelocity);
    void SetCustomCamera(const Ref<Transform>& destination, float blendTime);
    bool SetCustomCamera(std::string_view cameraAngleName, const Ref<Character>& npc, float blendTime,
                         bool smoothFollow);
    /// Glides back to the player camera and switches itself off there.
    void MoveToPlayer(float blendTime);
    void StopCustomCamera(float blendTime) { MoveToPlayer(blendTime); }
    void MoveToAndSmoothFollow(const Ref<Transform>& follow, float smoothTime, bool resetVelocity);
    /// Glides there over the blend time; where something solid stands on the straight way (not the player, nor a
    /// character), or with no blend time, it is there at once.
    void TweenTo(const Ref<Transform>& target, float blendTime, bool disableOnEnd);
    void MoveToAndTrackTransform(const Ref<Transform>& destination, const Ref<Transform>& tracked, float blendTime,
                                 bool resetVelocity);
    void MoveBetweenAndTrackTransform(const Ref<Transform>& start, const Ref<Transform>& destination,
                                      const Ref<Transform>& tracked, float blendTime, bool resetVelocity);
    void TrackTransform(const Ref<Transform>& tracked, float blendTime);
    /// Plays the scene's clip of that name; a custom camera it had to switch on goes off again at the end when asked.
    /// Each animation's callback is its own: one started without any calls none.
    void PlayAnimation(std::string_view animName, bool disableAfterPlaying, Action doneCallback = nullptr);
    void StopTweens();
    void ResetVelocity();

    bool InPanningMode() const { return inPanningMode; }
    bool InFollowMode() const { return inFollowMode; }
    bool InAnimationMode() const { return inAnimationMode; }
    bool InTrackingMode() const { return inTrackingMode; }

    std::vector<CameraAnimation> animations;
    bool toggleAudioListener = true;
    float cameraSmoothTime = 0.3f;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Follow();

    Ref<Camera> customCamera;
    Ref<Camera> playerCamera;
    Ref<MotionPlayer> cameraAnimation;
    float xVelocityRot = 0, yVelocityRot = 0, zVelocityRot = 0;
    float xVelocityPos = 0, yVelocityPos = 0, zVelocityPos = 0;
    Ref<Transform> followTransform;
    Ref<Transform> trackingTransform;
    Quaternion trackRotation{1, 0, 0, 0};
    Tween positionTween;
    Tween rotationTween;
    bool inPanningMode = false;
    bool inFollowMode = false;
    bool inAnimationMode = false;
    bool inTrackingMode = false;
    bool endAfterAnimation = false;
    Vector3 posBeforeAnimation{};
    Quaternion rotBeforeAnimation{1, 0, 0, 0};
    Action animationDoneCallback;
    EngineBoolEvent onActiveChanged;
    bool isCustomCameraActive = false;
};

}  // namespace Praxim
