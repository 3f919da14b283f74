#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

/// Pulses its object's scale out and back at a steady speed, once or over and over.
class PunchGui final : public Component {
public:
    static void Describe(TypeBuilder<PunchGui>& type);

    void Punch() { Punch(PunchFactor, Speed, nullptr, nullptr, false, false, 0.5f); }
    /// The middle callback runs at the fullest, the end callback when it is back. A repeat waits the interval first,
    /// and its later pulses come half a second apart.
    void Punch(float factor, float speed, Action onMiddle, Action onEnd, bool destroyAfterPunch, bool repeat,
               float repeatInterval);
    /// Ends a repeating pulse now.
    void EndRepeat();
    void Stop();
    bool IsPunching() const { return isPunching; }

    float PunchFactor = 2;
    /// Scale units a second.
    float Speed = 5;
    float DurAfterPunch = 0;
    float RepeatInterval = 0.5f;
    float DistanceThreshold = 0.0001f;
    Vector3 StartScale{1, 1, 1};
    Vector3 TargetScale{1.5f, 1.5f, 1.5f};

private:
    void OnFirstFrame() override;
    void OnUpdate() override;

    bool isPunching = false;
    bool middleReached = false;
    bool repeatPunch = false;
    bool destroyAfter = false;
    float factor = 2;
    Action middleCallback, endCallback;
    ExecutionHandle nextPunch;
};

}  // namespace Praxim
