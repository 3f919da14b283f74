#pragma once

#include <string_view>

#include "framework/player/control/PlayerControl.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

/// resources/Config/FirstPersonControlSettings.xml: how the first-person view glides and tilts.
class FirstPersonControlSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<FirstPersonControlSettings>& type);

    /// Pull the camera back to the default tilt when the secondary button is let go.
    bool IsCamRotSanityCheckEnabled = false;
    float DefaultCameraTiltAngle = 0;
    float CameraSmoothDampingTime = 0.4f;
};

/// The controller of a first-person player. A finger dragged across the screen turns the player or walks it; on a
/// desktop the keys walk and turn it and the mouse looks around. A dialog without the custom camera glides the whole
/// rig to a pose in front of the character and back again when it ends. Taps and movement input break off an automatic
/// walk unless the walk forbids it.
class FirstPersonControl : public PlayerControl {
public:
    static void Describe(TypeBuilder<FirstPersonControl>& type);

    bool EnableMovement() const { return enableMovement; }
    void SetEnableMovement(bool value);
    bool EnableMouseLook() const { return enableMouseLook; }
    void SetEnableMouseLook(bool value);
    /// Whether the player is still more than a degree away from the yaw its walk asked for.
    bool IsAtRotationTarget() const;

    void TouchStart(int, Vector2) override {}
    void TouchEnd(int, Vector2) override {}
    void TouchMove(int finger, Vector2 position, Vector2 movement) override;

    /// Parks the rig at the object of that name, looking as it does, until it is sent back. An object of that name
    /// that does not exist is a scene fault, logged, and the rig stays.
    void LookAtAbove(std::string_view objectName) override;
    void LookAtPlayer() override;
    void ResetYAngle();
    void ReturnToPlayer() override;
    void LookAtTargetObject(Ref<Transform> target) override;
    virtual void MoveToTarget(Ref<Transform> target);
    void SetTargetPosition(Vector3 point) override;
    void MoveToPlayer() override;
    void MoveToNewPlayerPosition(const Transform& pose) override;
    void SetCustomCameraPosition(Vector3 position, Vector3 rotation) override;
    void HardResetToPlayer() override;
    void ForceDefaultState() override;

    const Ref<Transform>& TargetCameraPosition() const { return targetCameraPosition; }
    Vector3 ReturnPosition() const { return returnPosition; }
    bool HasCustomCamera() const { return hasCustomCamera; }
    Vector3 Velocity() const { return velocity; }

    bool enableMouseLook = false;
    bool enableWalkOnLeftButton = false;
    bool enableMovement = true;
    bool fpsControl = false;
    float maxLookAngleUp = 40;
    float maxLookAngleDown = 40;
    bool enableRotateOnScreenEdge = true;
    float rotateZone = 50;
    float rotateSpeed = 40;
    float rotateLimit = 180;
    bool invertTouchMoveX = false;
    bool invertTouchMoveY = false;
    bool dragDefaultCamAngle = true;
    bool DrawCrossair = false;

protected:
    void OnCreated() override;
    void OnUpdate() override;

    /// The learner's own keys and mouse, while the player is in free control.
    void UpdatePlayerControl() override;
    void UpdateNavMeshController() override;
    void SmoothLookAt() override;
    void EndSmoothLookAt() override;

private:
    /// The camera, when it is an object of its own below the player.
    Transform* View() const;
    void RememberReturnPose();
    void CalculateAveragePosition();
    void GlideTowards(const Transform& goal, float smoothTime);
    void PullPitch(float goal, float smoothTime);
    void ReturnedFromLookAt();
    void TurnAtScreenEdge(float deltaTime);
    void MouseLook();
    /// Moves the player by the learner's step, by its capsule where it has one, and keeps it on the navigation mesh
    /// that it stood on, so that a walk can always start from where it stands. `dropped` is the step without its
    /// capsule.
    void Step(Vector3 motion, Vector3 dropped);
    /// A click of the mouse on the set walks as a tap does; one that dragged, or one on the set's controls, does not.
    void WalkOnClick();

    float startTurnTime = 0;
    float speed = 0;
    Ref<Transform> target;
    Ref<Transform> targetCameraPosition;
    Vector3 targetAveragePosition{};
    Vector3 returnPosition{};
    Quaternion returnRotation{1, 0, 0, 0};
    float xVelocity = 0, yVelocity = 0, zVelocity = 0;
    float xVelocity2 = 0, yVelocity2 = 0, zVelocity2 = 0;
    float xVelocity3 = 0;
    bool hasCustomCamera = false;
    float timeInState = 0;
    float camRotYAngle = 0;
    float sprintBoost = 0;
    float turnAngle = 0;
    Quaternion initialCameraRotation{1, 0, 0, 0};
    Vector3 velocity{};
    std::optional<Vector2> lastPointer;
    /// Where the mouse's primary button went down, while it is held.
    std::optional<Vector2> clickStart;
};

/// The controller of an overview scene: a click on the floor walks the player there.
class OverviewControl final : public PlayerControl {
public:
    static void Describe(TypeBuilder<OverviewControl>& type);

    /// The layer that overview clicks pass through.
    static constexpr int SkippedLayer = 9;

protected:
    void OnUpdate() override;
};

}  // namespace Praxim
