#pragma once

#include <cstdint>

#include "engine/scene/EngineEvent.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/player/control/PlayerController.h"
#include "framework/scene/walking/NavMeshAgentController.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

class Camera;
class Fader;
class NavMeshAgent;
class PlayerControl;

/// resources/Config/LegacyNavigationSettings.xml: where a tap may walk the player.
class LegacyNavigationSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<LegacyNavigationSettings>& type);

    /// Off: taps walk only onto objects tagged "Floor".
    bool UseClickWalkOnEverything = false;
    bool UseNavMarkerOnAllDestinations = false;
};

/// Moves the player of a 3D scenario in one of six states: free control by the learner, walking over the navigation
/// mesh, looking at a target or from above, returning from a look, and frozen. Each frame it runs the step of its
/// state, keeps the player on its floor, hands control back after an interaction and records how far the player moved.
/// The looking states and the learner's own movement belong to the variants; this one walks.
class PlayerControl : public NavMeshAgentController, public IPlayerController {
public:
    enum class SmoothMotion : int32_t {
        PLAYER_CONTROLLER = 0,
        NAV_MESH_CONTROLLER = 1,
        LOOK_AT_TARGET = 2,
        LOOK_AT_ABOVE = 3,
        RETURNING = 4,
        FREEZE = 5,
    };
    using enum SmoothMotion;

    static void Describe(TypeBuilder<PlayerControl>& type);

    SmoothMotion State() const { return state; }
    /// Enables the navigation agent exactly in `NAV_MESH_CONTROLLER`; `FREEZE` cancels a pending hand-back.
    void SetState(SmoothMotion value);
    bool IsPlayerControlled() const { return state == PLAYER_CONTROLLER || state == NAV_MESH_CONTROLLER; }
    bool IsPaused() const { return pauseCounter > 0; }
    int PauseCounter() const { return pauseCounter; }

    bool LockCameraState() const { return lockCameraState; }
    void SetLockCameraState(bool value);

    void Freeze() override;
    void Unfreeze() override;
    /// Whether the camera state is locked, which a plain `FREEZE` is not.
    bool IsFrozen() const override { return lockCameraState; }
    /// Moves the player there; its rotation stays.
    void SetPosition(const Transform& target) override;
    bool IsMovingForward() const override { return movingForward; }
    bool IsMovingBackward() const override { return movingBackward; }
    bool ControlEnabled() const override { return controlEnabled; }
    void SetControlEnabled(bool value) override { controlEnabled = value; }
    /// Stored among the preferences, which the settings menu writes too.
    float AxisSensitivity() const override;
    void SetAxisSensitivity(float value) override;
    Vector3 DeltaPosition() const override { return deltaPosition; }

    /// Hands control back, in that state, at the first frame in which the primary button is left alone, so that the
    /// click which started an interaction does not also walk the player.
    void GiveBackPlayerControlNextTick(SmoothMotion giveBack);
    bool ReturnToPlayerControlNextTick() const { return returnToPlayerControlNextTick; }
    SmoothMotion GiveBackControlState() const { return giveBackControlState; }
    virtual void ForceDefaultState() { SetState(PLAYER_CONTROLLER); }

    /// Pauses or unpauses, nested: the first pause freezes the player and, with `stopTime`, the clock, and mutes the
    /// sound unless `audioOnPause`; the unpause that ends the last pause restores them. An unpause with nothing paused
    /// changes nothing, so that it cannot free a player that something else froze.
    void Pause(bool pause, bool stopTime);

    /// Walks to the point. With `shouldHandleArrival` it ends on arrival, turning first when a direction was asked
    /// for; without, it ends as soon as the player is within the arrival radius.
    void WalkToDestination(Vector3 destination, bool shouldHandleArrival = true);
    /// Spelled so, as scenes call it.
    void WalktToDestinationWithDistance(Vector3 destination, float stoppingDistance);
    /// Walks there and turns the player to the yaw `destinationRotation.y` and, with `setCameraOrientation`, the
    /// camera to the pitch `destinationRotation.x`.
    void WalkToDestinationWithDirection(Vector3 destination, Vector3 destinationRotation, bool setCameraOrientation,
                                        float stopDistance);
    /// Walks there and turns the player and its camera to look at the target. Without `canUserAbort` the learner
    /// cannot break the walk off.
    void WalkToDestinationAndLookAtTransform(Vector3 destination, Ref<Transform> lookTarget, float stopDistance,
                                             bool canUserAbort);
    /// Ends the walk, if one runs, and says so on the bus either way.
    void StopNavigation();
    void OnDestinationReached() { StopNavigationInternal(); }
    /// Within the arrival radius, whatever the height.
    bool IsNavmeshControllerAtDestination() const;
    bool CanUserAbortNavigation() const { return !disableNavigationAbortUntilNextDestinationIsReached; }

    /// From the touch input, with the finger and its screen position in pixels. The base acts only on a drag, which
    /// breaks off a walk.
    virtual void TouchStart(int /*finger*/, Vector2 /*position*/) {}
    virtual void TouchEnd(int /*finger*/, Vector2 /*position*/) {}
    virtual void TouchMove(int finger, Vector2 position, Vector2 movement);
    /// With taps to walk on, walks to the tapped floor while the player is free or already walking.
    virtual void TouchTap(int finger, Vector2 position);
    /// Walks to the floor under the screen point, in pixels from the lower left. Ignores the two bottom corners, where
    /// the scenario's buttons are, and anything but the floor within 100 m.
    void WalkToScreenPosition(Vector2 screen);

    /// The looks of the first-person variant, which gives them their meaning; nothing here.
    virtual void LookAtAbove(std::string_view /*objectName*/) {}
    virtual void LookAtPlayer() {}
    virtual void ReturnToPlayer() {}
    virtual void LookAtTargetObject(Ref<Transform> /*target*/) {}
    virtual void SetTargetPosition(Vector3 /*point*/) {}
    virtual void MoveToPlayer() {}
    virtual void MoveToNewPlayerPosition(const Transform& /*pose*/) {}
    virtual void SetCustomCameraPosition(Vector3 /*position*/, Vector3 /*rotation*/) {}
    virtual void HardResetToPlayer() {}

    /// Shows or hides the player camera, object and component alike.
    void ActivateCamera(bool active);
    /// True unlocks the cursor, false locks it at the middle of the screen for looking around.
    void FreeCursor(bool doFree);
    /// The screen fader on the player's object, through which dialogs fade; null without one.
    Ref<Praxim::Fader> Fader() const;

    bool IsTalking() const { return isTalking; }
    void SetIsTalking(bool value) { isTalking = value; }
    float StartPosY() const { return startPosY; }
    Ref<Camera> PlayerCamera() const { return playerCamera; }
    bool ShouldHandleArrival() const { return shouldHandleArrival; }
    bool IsDestinationRotationSet() const { return isDestinationRotationSet; }
    Vector3 DestinationEulerAngles() const { return destinationEulerAngles; }
    float NavigationStoppingDistance() const { return navigationStoppingDistance; }

    bool ShowDebugLogs() const { return debug; }
    void SetShowDebugLogs(bool value) { debug = value; }
    bool EnableNavMeshNavigation() const { return enableNavMeshNavigation; }
    void SetEnableNavMeshNavigation(bool value) { enableNavMeshNavigation = value; }
    float WalkSpeed() const { return walkSpeed; }
    void SetWalkSpeed(float value) { walkSpeed = value; }
    float Gravity() const { return gravity; }
    void SetGravity(float value) { gravity = value; }
    bool AlwaysMouseLook() const { return alwaysMouseLook; }
    void SetAlwaysMouseLook(bool value) { alwaysMouseLook = value; }
    bool StrafeWithArrows() const { return strafeWithArrows; }
    void SetStrafeWithArrows(bool value) { strafeWithArrows = value; }
    bool StrafeWithAD() const { return strafeWithAD; }
    void SetStrafeWithAD(bool value) { strafeWithAD = value; }
    bool CanPause() const { return canPause; }
    void SetCanPause(bool value) { canPause = value; }
    EngineEvent<>& OnNavmeshControllerReachedDestination() { return onNavmeshControllerReachedDestination; }

    /// Raised when an automatic walk ends.
    EngineEvent<> onNavmeshControllerReachedDestination;

    bool debug = true;
    float gravity = 9.81f;
    float walkSpeed = 0.8f;
    bool doFreezeToFloor = true;
    bool enableNavMeshNavigation = false;
    /// The layers that a tap's ray meets.
    uint32_t navMeshLayerMask = 0;
    bool audioOnPause = false;
    /// Blocks the looks of the first-person variant.
    bool IsLocked = false;
    /// Options of the first-person variant's keys and mouse.
    bool alwaysMouseLook = false;
    bool strafeWithArrows = false;
    bool strafeWithAD = false;
    /// Doubles the first-person variant's walking speed.
    bool IsDragging = false;

protected:
    void OnCreated() override;
    void OnUpdate() override;

    virtual void UpdatePlayerControl() {}
    virtual void UpdateNavMeshController();
    virtual void FreezeUpdate() {}
    virtual void SmoothLookAt() {}
    virtual void EndSmoothLookAt() {}

    void StopNavigationInternal();
    void CancelReturnToPlayerControl() { returnToPlayerControlNextTick = false; }
    void SetShouldHandleArrival(bool value) { shouldHandleArrival = value; }
    void AllowNavigationAbort() { disableNavigationAbortUntilNextDestinationIsReached = false; }
    /// The step of the state, with the floor snap after it.
    void RunStateStep();

    bool movingForward = false;
    bool movingBackward = false;

private:
    /// The first active camera among the player's descendants.
    Ref<Camera> ActiveCamera() const;
    void BeginWalk(Vector3 destination);

    SmoothMotion state = PLAYER_CONTROLLER;
    SmoothMotion stateBeforePause = PLAYER_CONTROLLER;
    SmoothMotion giveBackControlState = PLAYER_CONTROLLER;
    int pauseCounter = 0;
    bool disableNavigationAbortUntilNextDestinationIsReached = false;
    bool isNavmeshControllerReachedDestinationEventFired = false;
    bool hasDestinationTransformLookTarget = false;
    bool hasDestinationCameraYaw = false;
    float destinationYRotationVelocity = 0;
    float destinationXRotationVelocity = 0;
    Ref<Transform> lookAtTransform;
    float navigationStoppingDistance = 0.5f;
    float startPosY = 0;
    bool lockCameraState = false;
    Ref<Camera> playerCamera;
    bool isTalking = false;
    bool returnToPlayerControlNextTick = false;
    bool shouldHandleArrival = false;
    bool isDestinationRotationSet = false;
    Vector3 destinationEulerAngles{};
    Vector3 deltaPosition{};
    bool controlEnabled = false;
    bool cursorFreeBeforePause = true;
    bool canPause = false;
};

}  // namespace Praxim
