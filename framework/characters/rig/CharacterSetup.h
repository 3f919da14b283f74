#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/characters/model/Character.h"

namespace Praxim {

class MotionAnimator;
class NavMeshAgent;

/// The rig of an NPC: walks it over the navigation mesh, turns its body to what it looks at or to the direction it
/// was sent to face, and gives its animator the walking speed.
class CharacterSetup : public Component, public ICharacter {
public:
    using LookAtGetter = std::function<Ref<Transform>()>;

    static void Describe(TypeBuilder<CharacterSetup>& type);

    std::string CharacterName() const override;
    std::string Archetype() const override;
    Ref<Praxim::Character> GetCharacter() const override { return character; }

    virtual void MoveToNavigationTarget(Vector3 position);
    virtual void MoveToNavigationTargetAndAlign(const Transform& target);
    virtual void MoveToNavigationTargetAndAlign(Vector3 position, Vector3 direction);
    virtual void StopMoving();
    virtual void StopLookAt();
    virtual void StartLookAt(Ref<Transform> target);
    virtual void StartLookAt(LookAtGetter getter);
    bool IsAtDestination() const;
    void SetAnimationFlag(std::string_view parameter, bool value);

    Ref<Transform> CurrentLookAtTransform() const;
    bool IsNavigationStopped() const { return isNavigationStopped; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    virtual void UpdateAnimator();
    virtual void UpdateLookAt();

private:
    void Initialize();
    void Face(Vector3 point);

    Ref<Praxim::Character> character;
    Ref<NavMeshAgent> navMeshAgent;
    Ref<MotionAnimator> animator;
    bool hasLookAtDirection = false;
    Vector3 lookAtDirection{};
    LookAtGetter currentLookAtGetter;
    Ref<Transform> currentLookAtTransform;
    float yVelocity = 0;
    bool isNavigationStopped = false;
};

}  // namespace Praxim
