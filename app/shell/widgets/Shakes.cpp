/*
 * Moves a transform for two effects, one frame at a time from OnUpdate: a positional jitter that
 * fades and ends where it began, and a series of turns to random rotations that ends at no
 * rotation. Starting either one stores the state that later updates use up, so a second start
 * while one runs replaces what was left. The jitter draws from the engine's shared generator, the
 * turns from one seeded from it.
 */
#include "app/shell/widgets/Shakes.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

Random& Dice() {
    return Engine::Current().State<Random>();
}

float DegreesBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from giving acos a value it answers with NaN. A dot of 0.5 gives 120 degrees.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

}  // namespace

void UiShake::Describe(TypeBuilder<UiShake>& type) {
    type.Base<Component>()
        .Field("doDefaultShake", &UiShake::doDefaultShake)
        .Field("duration", &UiShake::duration)
        .Field("amount", &UiShake::amount)
        .Field("damping", &UiShake::damping)
        .Method("DefaultShake", &UiShake::DefaultShake);
}

void UiShake::Shake(float seconds, float strength, float dampingPerSecond, Action completed) {
    // During a shake the object is displaced, so taking its position again would make that the new
    // rest.
    if (!isShaking) originalPos = GetTransform().LocalPosition();
    duration = seconds;
    amount = strength;
    damping = dampingPerSecond;
    onComplete = std::move(completed);
    remainingDuration = seconds;
    remainingAmount = strength;
    isShaking = true;
}

void UiShake::OnUpdate() {
    if (!isShaking) return;
    Transform& transform = GetTransform();
    if (remainingDuration > 0) {
        transform.SetLocalPosition(originalPos + Dice().InsideUnitSphere() * remainingAmount);
        remainingDuration -= Time::DeltaTime() * damping;
        remainingAmount = std::max(0.0f, remainingAmount - Time::DeltaTime() * damping);
        return;
    }
    remainingDuration = 0;
    transform.SetLocalPosition(originalPos);
    isShaking = false;
    // The callback is taken out and the shake ended first, so that it may start another shake.
    if (const Action completed = std::exchange(onComplete, nullptr)) completed();
}

void UiWobble::Describe(TypeBuilder<UiWobble>& type) {
    type.Base<Component>()
        .Field("baseMaxDeltaDegree", &UiWobble::baseMaxDeltaDegree)
        .Field("reverberations", &UiWobble::reverberations)
        .Field("OriginX", &UiWobble::OriginX)
        .Field("RangeX", &UiWobble::RangeX)
        .Field("OriginY", &UiWobble::OriginY)
        .Field("RangeY", &UiWobble::RangeY)
        .Field("OriginZ", &UiWobble::OriginZ)
        .Field("RangeZ", &UiWobble::RangeZ)
        .Method("Wobble", &UiWobble::Wobble);
}

void UiWobble::Wobble(float impact) {
    remainingImpact = impact;
    remainingReverbs = reverberations;
    NewTarget();
    isWobbeling = true;
}

void UiWobble::OnCreated() {
    dice.Seed(static_cast<uint32_t>(Dice()()));
}

void UiWobble::NewTarget() {
    targetRotation =
        FromEuler({dice.Range(OriginX - RangeX, OriginX + RangeX), dice.Range(OriginY - RangeY, OriginY + RangeY),
                   dice.Range(OriginZ - RangeZ, OriginZ + RangeZ)});
}

float UiWobble::TurnTowardTarget() {
    Transform& transform = GetTransform();
    const Quaternion from = transform.LocalRotation();
    const float angle = DegreesBetween(from, targetRotation);
    const float step = baseMaxDeltaDegree + remainingImpact;
    if (angle <= step) {
        transform.SetLocalRotation(targetRotation);
        return 0;
    }
    // At 10 degrees off with a step of 4 it goes 0.4 of the way, and 6 remain.
    transform.SetLocalRotation(glm::slerp(from, targetRotation, step / angle));
    return angle - step;
}

void UiWobble::OnUpdate() {
    if (!isWobbeling) {
        if (DegreesBetween(GetTransform().LocalRotation(), targetRotation) >= 0.01f) TurnTowardTarget();
        return;
    }
    if (TurnTowardTarget() > 0.01f) return;
    // With 3 reverberations the object reaches three random targets; at the third the count is 1
    // and the target becomes rest, which the branch above then turns to over later frames.
    if (remainingReverbs-- <= 1) {
        targetRotation = Quaternion(1, 0, 0, 0);
        isWobbeling = false;
    } else {
        NewTarget();
    }
}

}  // namespace Praxim
