#pragma once

#include <optional>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Promise.h"
#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// The point of a cubic Bézier curve at t, from 0 to 1.
Vector3 BezierPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

/// Flies its object along a cubic Bézier curve, at the pace of a speed curve, scaling and turning it by two more, and
/// then destroys the object (or only itself). Every curve's default is 1 over one unit of curve time.
class BezierItem final : public Component {
public:
    static void Describe(TypeBuilder<BezierItem>& type);

    /// The points are absolute. The promise is resolved when the flight ends.
    Promise ConfigureAndRun(Vector3 start, Vector3 end, Vector3 startHandle, Vector3 endHandle,
                            std::optional<Curve> speedCurve = {}, std::optional<Curve> scaleCurve = {},
                            std::optional<Curve> rotationZCurve = {});

    bool DestroyObjectOnEnd() const { return destroyObjectOnEnd; }
    void SetDestroyObjectOnEnd(bool value) { destroyObjectOnEnd = value; }
    bool IsActive() const { return isActive; }
    IEngineEvent& OnComplete() { return onComplete; }

    static Curve DefaultCurve() { return Curve::Linear(0, 1, 1, 1); }

private:
    void OnUpdate() override;

    Curve speed = DefaultCurve(), scale = DefaultCurve(), rotationZ = DefaultCurve();
    Vector3 start{}, end{}, startHandle{}, endHandle{};
    float bezierTime = 0;
    float duration = 1;
    bool isActive = false;
    bool destroyObjectOnEnd = true;
    InterfacedEngineEvent onComplete;
    Promise completePromise;
};

}  // namespace Praxim
