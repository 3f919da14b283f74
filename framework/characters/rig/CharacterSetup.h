#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/characters/model/Character.h"
#include "framework/scene/input/TouchInput.h"

namespace Praxim {

class AudioSource;
class HeadController;
class LipSync;
class MotionAnimator;
class NavMeshAgent;
class NavigationNode;

/// The rig of an NPC: walks it over the navigation mesh, turns its body to what it looks at or to the direction it
/// was sent to face, and gives its animator the walking speed. A touch on the character reaches its rig, which a
/// rig of its own kind may answer; the rig takes no drags.
class CharacterSetup : public Component, public ICharacter, public ITouchInputHandler {
public:
    using LookAtGetter = std::function<Ref<Transform>()>;

    static void Describe(TypeBuilder<CharacterSetup>& type);

    std::string CharacterName() const override;
    std::string Archetype() const override;
    Ref<Praxim::Character> GetCharacter() const override { return character; }

    void OnTap() override {}
    void OnTouchStart() override {}
    void OnTouchEnd() override {}
    bool OnStartDrag() final { return false; }
    void OnEndDrag() final {}

    /// A hook for rigs that do something on the way through a waypoint.
    virtual void VisitNavigationNode(NavigationNode& /*node*/) {}
    virtual void MoveToNavigationTarget(Vector3 position);
    virtual void MoveToNavigationTargetAndAlign(const Transform& target);
    virtual void MoveToNavigationTargetAndAlign(Vector3 position, Vector3 direction);
    virtual void StopMoving();
    virtual void StopLookAt();
    virtual void StartLookAt(Ref<Transform> target);
    virtual void StartLookAt(LookAtGetter getter);
    bool IsAtDestination() const;
    void SetAnimationFlag(std::string_view parameter, bool value);
    /// Turns the head to the point quickly, as a moment's look, and marks that something else steers the head.
    void OverrideLookAt(Vector3 position);
    /// Marks that something else steers the head for now; nothing in the rig reads it.
    void OverrideLookAt(bool value) { lookOverride = value; }
    /// Turns the head to the point quickly, leaving the mark as it is.
    void SetLookAt(Vector3 position);
    /// The mouth follows the voice of the source.
    void StartLipsync(Ref<AudioSource> source);
    bool LookOverride() const { return lookOverride; }

    Ref<Transform> CurrentLookAtTransform() const;
    /// Stores the transform and drops a getter.
    void SetCurrentLookAtTransform(Ref<Transform> value);
    bool IsNavigationStopped() const { return isNavigationStopped; }
    /// The child that points at what the character looks at; the body turns after it.
    Ref<Transform> OrientationTarget() const { return orientationTarget; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    /// After the rig found its parts.
    virtual void OnAwake() {}
    virtual void UpdateAnimator();
    virtual void UpdateLookAt();

    Ref<Praxim::Character> character;
    Ref<NavMeshAgent> navMeshAgent;
    Ref<MotionAnimator> animator;
    /// Found on first use: the face is fitted after the rig.
    Ref<Praxim::LipSync> GetLipSync();
    Ref<HeadController> GetHeadController();
    bool hasLookAtDirection = false;
    Vector3 lookAtDirection{};
    LookAtGetter currentLookAtGetter;
    Ref<Transform> currentLookAtTransform;
    bool isNavigationStopped = false;

private:
    void Initialize();
    void Face(Vector3 point);

    float yVelocity = 0;
    Ref<Transform> orientationTarget;
    Ref<Praxim::LipSync> lipSync;
    Ref<HeadController> headController;
    bool lookOverride = false;
};

}  // namespace Praxim
