/*
 * Flies an object by keeping a curve time that each update advances, and reading position, scale
 * and turn from it. `ConfigureAndRun` stores the path and curves and hands out a promise; until it
 * is called, updates do nothing. The update that passes the end of the speed curve invokes the
 * event, resolves the promise and then destroys the object or this component.
 */
#include "app/shell/game/effects/BezierItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {

Vector3 BezierPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void BezierItem::Describe(TypeBuilder<BezierItem>& type) {
    type.Base<Component>()
        .Field("speed", &BezierItem::speed)
        .Field("scale", &BezierItem::scale)
        .Field("rotationZ", &BezierItem::rotationZ)
        .Property("DestroyObjectOnEnd", &BezierItem::DestroyObjectOnEnd, &BezierItem::SetDestroyObjectOnEnd);
}

Promise BezierItem::ConfigureAndRun(Vector3 from, Vector3 to, Vector3 fromHandle, Vector3 toHandle,
                                    std::optional<Curve> speedCurve, std::optional<Curve> scaleCurve,
                                    std::optional<Curve> rotationZCurve) {
    start = from;
    end = to;
    startHandle = fromHandle;
    endHandle = toHandle;
    bezierTime = 0;
    speed = speedCurve.value_or(DefaultCurve());
    scale = scaleCurve.value_or(DefaultCurve());
    rotationZ = rotationZCurve.value_or(DefaultCurve());
    // The speed curve gives both length and pace: one that ends at time 2 with a constant value of
    // 2 takes about one second.
    duration = speed.EndTime();
    isActive = true;
    completePromise = Promise();
    return completePromise;
}

void BezierItem::OnUpdate() {
    if (!isActive) return;
    Transform& transform = GetTransform();
    transform.SetPosition(BezierPoint(start, startHandle, endHandle, end, duration > 0 ? bezierTime / duration : 1));
    const float pace = speed.Evaluate(bezierTime);
    // The floor of 0.1 keeps a curve that starts at or touches zero from stalling the flight,
    // which would leave the promise unresolved.
    bezierTime += Time::DeltaTime() * (pace > 0 ? pace : 0.1f);
    const bool arrived = bezierTime > duration;
    // Past the end, the last key's value is taken, so that an overshooting frame still finishes on
    // the exact final size.
    const float size = arrived ? scale.Keys.empty() ? 1 : scale.Keys.back().Value : scale.Evaluate(bezierTime);
    const float turn =
        arrived ? rotationZ.Keys.empty() ? 0 : rotationZ.Keys.back().Value : rotationZ.Evaluate(bezierTime);
    transform.SetLocalScale(Vector3(size));
    Vector3 angles = transform.LocalEulerAngles();
    angles.z = turn;
    transform.SetLocalEulerAngles(angles);
    if (!arrived) return;
    isActive = false;
    onComplete.Invoke();
    completePromise.Resolve();
    if (destroyObjectOnEnd) {
        Object().Destroy();
    } else {
        Destroy();
    }
}

}  // namespace Praxim
