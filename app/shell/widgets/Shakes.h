#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace Praxim {

/// Shakes its object about where it rests, less and less, such as an answer that was wrong.
class UiShake final : public Component {
public:
    static void Describe(TypeBuilder<UiShake>& type);

    /// Damping takes that much off the time left and off the amount each second.
    void Shake(float duration, float amount, float damping, Action onComplete = nullptr);
    /// With the component's own settings.
    void DefaultShake() { Shake(duration, amount, damping); }

private:
    void OnUpdate() override;

    bool doDefaultShake = false;
    float duration = 0.5f;
    float amount = 0.7f;
    float damping = 1;
    bool isShaking = false;
    Vector3 originalPos{};
    float remainingDuration = 0, remainingAmount = 0;
    Action onComplete;
};

/// Turns its object to random angles within ranges and back to rest, such as a bubble that was hit. Its angles come
/// from a stream of its own, so that how many frames it takes to reach them changes nothing else that is random.
class UiWobble final : public Component {
public:
    static void Describe(TypeBuilder<UiWobble>& type);

    /// The impact adds to the turn of every frame, until the next wobble.
    void Wobble(float impact);
    bool IsWobbling() const { return isWobbeling; }
    Quaternion TargetRotation() const { return targetRotation; }

    float OriginX = 0, RangeX = 0, OriginY = 0, RangeY = 0, OriginZ = 0, RangeZ = 10;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void NewTarget();
    /// Turns toward the target by one frame's step, and returns how far it still is in degrees.
    float TurnTowardTarget();

    bool isWobbeling = false;
    float baseMaxDeltaDegree = 1;
    int reverberations = 3;
    float remainingImpact = 0;
    int remainingReverbs = 0;
    Quaternion targetRotation{1, 0, 0, 0};
    /// Seeded from the shared generator as the wobble is made.
    Random dice{0};
};

}  // namespace Praxim
