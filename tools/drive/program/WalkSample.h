#pragma once

#include <string>

#include "engine/animation/MotionAnimator.h"
#include "engine/physics3d/Contacts.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class Camera;
class Collider;
class NavMeshAgent;
class TextGraphic;

/// The walker of the scene `WalkStage` among the tests' resources: it walks by navigation to a place of the set, its
/// walk blended from its speed; it turns its head to a character passing near and reaches for a box as it goes by,
/// says on labels what it does and how often it has gone into and out of a trigger, and keeps a camera at the same
/// offset from it.
class WalkSample final : public Component, public IAnimatorIK, public ITriggerHandler {
public:
    static void Describe(TypeBuilder<WalkSample>& type);

    /// Walks to a point of the floor; `where` names it on the label.
    void WalkTo(Vector3 point, std::string where);
    int Entered() const { return entered; }
    int Left() const { return left; }

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnAnimatorIK(int layer) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Report();
    /// What it does now, in words.
    std::string Doing() const;
    /// Moves a weight towards 1 while it should be on, and towards 0 otherwise, over a third of a second.
    static float Ease(float weight, bool on);

    /// The name of a place of the set.
    std::string destination;
    Ref<Transform> lookAt;
    float lookDistance = 4;
    Ref<Transform> reach;
    float reachDistance = 1.1f;
    Ref<Collider> trigger;
    Ref<TextGraphic> report;
    Ref<TextGraphic> status;
    Ref<Camera> follow;

    Ref<NavMeshAgent> agent;
    Ref<MotionAnimator> animator;
    Vector3 followOffset{};
    Vector3 target{};
    std::string where;
    float lookWeight = 0, reachWeight = 0;
    IKGoal hand = IKGoal::RightHand;
    int entered = 0, left = 0;
};

/// On the set's root: a tap on a floor of the set sends the walker there.
class TapToWalkSample final : public Component, public IClickHandler {
public:
    static void Describe(TypeBuilder<TapToWalkSample>& type);

private:
    void OnPointerClick(const PointerData& pointer) override;

    Ref<WalkSample> walker;
};

}  // namespace Praxim
