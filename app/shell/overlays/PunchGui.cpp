/*
 * `Punch` only sets up a pulse; `OnUpdate` then moves the scale frame by frame to the enlarged
 * target, turns the target back to `StartScale`, and calls `Stop` on arrival. A repeating pulse is
 * scheduled again from `Stop` as a delayed call held in `nextPunch`.
 */
#include "app/shell/overlays/PunchGui.h"

#include <glm/geometric.hpp>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void PunchGui::Describe(TypeBuilder<PunchGui>& type) {
    type.Base<Component>()
        .Field("PunchFactor", &PunchGui::PunchFactor)
        .Field("Speed", &PunchGui::Speed)
        .Field("DurAfterPunch", &PunchGui::DurAfterPunch)
        .Field("RepeatInterval", &PunchGui::RepeatInterval)
        .Field("DistanceThreshold", &PunchGui::DistanceThreshold)
        .Field("TargetScale", &PunchGui::TargetScale)
        .Method("Punch", [](PunchGui& punch) { punch.Punch(); })
        .Method("EndRepeat", &PunchGui::EndRepeat);
}

void PunchGui::OnFirstFrame() {
    // A pulse begun before the first frame may already have changed the scale, so `StartScale`
    // then keeps the value it had.
    if (!isPunching) StartScale = GetTransform().LocalScale();
}

void PunchGui::Punch(float punchFactor, float speed, Action onMiddle, Action onEnd, bool destroyAfterPunch, bool repeat,
                     float repeatInterval) {
    // A repeat still waiting would otherwise start over in the middle of this pulse.
    if (nextPunch) nextPunch->Cancel();
    factor = punchFactor;
    Speed = speed;
    middleCallback = std::move(onMiddle);
    endCallback = std::move(onEnd);
    destroyAfter = destroyAfterPunch;
    repeatPunch = repeat;
    RepeatInterval = repeatInterval;
    // Measured from `StartScale`, not from the current scale, so calls in quick succession don't
    // add up: from 1 with a factor of 2 the target is 2 each time.
    TargetScale = StartScale * punchFactor;
    middleReached = false;
    isPunching = true;
}

void PunchGui::OnUpdate() {
    if (!isPunching) return;
    Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    const Vector3 toTarget = TargetScale - scale;
    const float distance = glm::length(toTarget);
    const float step = Time::DeltaTime() * Speed;
    // The last step lands exactly on the target, which also avoids dividing by a distance of 0.
    // `Speed` counts along the vector: from (1,1,1) to (2,2,2) is about 1.73, some 0.35 seconds at
    // speed 5.
    transform.SetLocalScale(distance <= step ? TargetScale : scale + toTarget / distance * step);
    // `DistanceThreshold` must be above 0, since even an exact arrival leaves a distance of 0,
    // which has to be less than it.
    if (glm::length(TargetScale - transform.LocalScale()) >= DistanceThreshold) return;
    if (!middleReached) {
        middleReached = true;
        TargetScale = StartScale;
        if (middleCallback) middleCallback();
    } else {
        Stop();
    }
}

void PunchGui::EndRepeat() {
    // Cleared before `Stop`, which schedules another pulse for as long as this is set.
    repeatPunch = false;
    Stop();
}

void PunchGui::Stop() {
    GetTransform().SetLocalScale(StartScale);
    const Action ended = std::exchange(endCallback, nullptr);
    middleCallback = nullptr;
    if (ended) ended();
    isPunching = false;
    middleReached = false;
    if (nextPunch) nextPunch->Cancel();
    if (destroyAfter) Object().Destroy(DurAfterPunch);
    if (repeatPunch) {
        nextPunch = Execute::Delayed(RepeatInterval,
                                     {this, [this] { Punch(factor, Speed, nullptr, nullptr, false, true, 0.5f); }});
    }
}

}  // namespace Praxim
