#pragma once

#include "engine/animation/MotionAnimator.h"
#include "framework/characters/rig/CharacterSetup.h"

namespace Praxim {

struct DialogEvent;

/// A rig for characters whose animator walks and turns them by "Speed" and "Angle": the head follows what the
/// character looks at, or the way ahead, smoothly and with random glances, the eyes track a target near the middle
/// of their view, and a second set of head settings applies while the character is the one talking in a dialog.
class FuseCharacterSetup final : public CharacterSetup, public IAnimatorIK, public IAnimatorMove {
public:
    static void Describe(TypeBuilder<FuseCharacterSetup>& type);

    void MoveToNavigationTarget(Vector3 position) override;
    void MoveToNavigationTargetAndAlign(const Transform& target) override;
    void MoveToNavigationTargetAndAlign(Vector3 position, Vector3 direction) override;
    /// Puts the character there at once, turned as the transform is, and has it stand aligned with it.
    void Teleport(const Transform& target);
    void StopMoving() override;
    void StartLookAt(Ref<Transform> target) override;
    void StartLookAt(LookAtGetter getter) override;
    /// Ends the head's, the eyes' and the body's interest in the target.
    void StopLookAt() override;
    void LookAtTrans(Ref<Transform> target, bool eyeLogic);
    /// Turns the body towards the transform when it stands.
    void AlignTo(const Transform& target);

    /// While an animation moves the character itself, the navigation follows it and the turning by "Angle" stops.
    bool ApplyAnimationToRoot() const { return applyAnimationToRoot; }
    void SetApplyAnimationToRoot(bool value);
    bool InDialog() const { return inDialog; }
    Vector3 CurrentHeadLookAtPosition() const { return currentHeadLookAtPosition; }
    float Angle() const { return angle; }

    void OnAnimatorIK(int layer) override;
    void OnAnimatorMove() override;

    bool newCharacterSystem = false;
    float turnTime_n = 0.5f, maxVelocity_n = 600, turnWeight_n = 0.5f;
    bool randomLook_n = false;
    float upDown_n = 0, leftRight_n = 0;
    float turnTime_d = 0.5f, maxVelocity_d = 600, turnWeight_d = 0.5f;
    bool randomLook_d = false;
    float upDown_d = 0, leftRight_d = 0;
    float eyeTrackingCutoffAngleHor = 20, eyeTrackingCutoffAngleVer = 13, eyeTrackingSpeed = 10;
    float speedDampTime = 0.15f, directionResponseTime = 0.4f;

protected:
    void OnAwake() override;
    void OnLateUpdate() override;
    /// Takes its helpers with it.
    void OnDestroyed() override;
    void UpdateAnimator() override;
    void UpdateLookAt() override;

private:
    void TakeWalkingSet();
    void TakeDialogSet();
    void TakeSet(float time, float velocity, float weight, bool random, float vertical, float horizontal);
    void ResumeWalking();
    void OnDialogStart(DialogEvent& message);
    /// Degrees about the vertical from the character's forward to the point, positive to the right.
    float TurnAngleTo(Vector3 point) const;
    Vector3 EyePoint() const;
    Vector3 TowardsTen(Vector3 point) const;
    void TrackEyes();

    Ref<SceneObject> desiredPosObject, desiredDirObject, currentDirObject;
    float speed = 0, angle = 0;
    int animatorSpeedId = 0, animatorAngleId = 0;
    float turnTime = 0.5f, maxVelocity = 600, newTurnWeight = 0.5f, currentTurnWeight = 0;
    bool randomLook = false;
    float upDown = 0, leftRight = 0;
    bool updateVelocity = true, updateDirection = true;
    Vector3 positionToTurnTo{}, upToEye{}, currentHeadLookAtPosition{}, desiredHeadLookAtPosition{};
    Quaternion previousLeftEyeRotation{1, 0, 0, 0}, previousRightEyeRotation{1, 0, 0, 0};
    bool eyesSeeded = false;
    float velAngleY = 0, velAngleX = 0, velTurnWeight = 0;
    Ref<Transform> alignmentTrans;
    float tweekLookTimer = 2;
    Vector3 tweekLookVector{};
    float tweekLookEyeTimer = 2;
    Vector3 tweekLookEyeVector{}, tweekLookEyeVectorDesired{}, velEyeVector{};
    bool lookAtSpecificTrans = false, useEyeLogic = false, walkingAllowed = true, inDialog = false;
    bool applyAnimationToRoot = false, firstAnglePass = false;
    Ref<SceneObject> fuseAssistantTransforms;
};

}  // namespace Praxim
