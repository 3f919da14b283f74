#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Promise.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"

namespace Praxim {

class Timeline;

enum class LoopType {
    Restart,
    /// Every second loop runs backwards.
    Yoyo,
    /// Each loop goes on from where the last one ended. A sequence restarts instead.
    Incremental,
};

using TweenValue = std::variant<float, int, Vector2, Vector3, Vector4, Color, Quaternion>;

/// A handle to an animation, made by the functions in Tweens.h and TransformTweens.h. It has no say in how long the
/// tween lives; when it is empty or its tween is dead, every operation does nothing.
///
/// A tween plays by itself from the next update, and reads its start value when its delay is over. Completion kills it.
/// It runs on while its object is inactive, and ends without any callback when its owner is destroyed.
class Tween {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}
    explicit Tween(std::shared_ptr<Timeline> timeline) : timeline(std::move(timeline)) {}

    Tween SetEase(Ease ease, float amplitude = DefaultEaseAmplitude, float period = 0) const;
    Tween SetEase(EaseFunction ease) const;
    Tween SetDelay(float seconds) const;
    /// How many times it runs in all: 0 counts as 1, and a negative number is for ever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetUnscaledTime(bool unscaled = true) const;
    /// Without it, a completed tween stays, paused, to be played again.
    Tween SetAutoKill(bool autoKill) const;
    /// What `Tweens::OfTarget` and `Tweens::Kill` find it by.
    Tween SetTarget(const Trackable& target) const;

    // These are for tweens of a value; one of the wrong type throws `ArgumentException`.

    /// The end value counts from the start value.
    Tween SetRelative(bool relative = true) const;
    /// Rounds what it writes to whole numbers.
    Tween SetSnapping(bool snapping = true) const;
    /// Starts there instead of reading its start value.
    Tween SetStartValue(const TweenValue& start) const;
    /// Jumps to the end value now, and runs from there to the present value.
    Tween From() const;
    /// Starts over, without its delay, from the same start value towards another end.
    Tween ChangeEndValue(const TweenValue& end, std::optional<float> duration = std::nullopt) const;

    // Each of these adds a callback. What one throws is logged.

    /// Once, when its delay is over.
    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    /// At the end of each loop, in either direction.
    Tween OnStepComplete(Action callback) const;
    Tween OnComplete(Action callback) const;
    /// After the completion callbacks, or when it is killed.
    Tween OnKill(Action callback) const;

    /// Resolves on completion, is rejected with `PromiseCancelledException` when it is killed before that, and is
    /// cancelled when its owner is destroyed.
    Promise AsPromise() const;
    /// Waits until it is complete or dead.
    Wait operator co_await() const;

    Tween Play() const;
    Tween PlayForward() const;
    /// It pauses on reaching its start.
    Tween PlayBackwards() const;
    Tween Pause() const;
    Tween SetBackwards(bool backwards) const;
    /// Jumps to the start and pauses.
    Tween Rewind(bool includeDelay = true) const;
    /// Plays back to the start by the shortest way, however many loops have passed.
    Tween SmoothRewind() const;
    Tween Restart(bool includeDelay = true) const;
    /// Jumps to a time, loops included and the delay not, without callbacks.
    Tween Seek(float seconds) const;
    /// Moves it on by hand, as a frame of that length would.
    void Advance(float seconds) const;
    /// Jumps to the end with all the callbacks on the way. An endless tween has no end, and runs on.
    void Complete() const;
    void Kill(bool complete = false) const;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsBackwards() const;
    /// Stays true after completion has killed it.
    bool IsComplete() const;
    float Delay() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    /// From 0 to 1, before easing. Of an endless tween, that of its present loop.
    float ElapsedFraction(bool includeLoops = true) const;

    bool operator==(const Tween&) const = default;

protected:
    /// Changes the tween if it is alive.
    Tween Edit(FunctionRef<void(Timeline&)> edit) const;

private:
    friend class Sequence;

    std::shared_ptr<Timeline> timeline;
};

/// Tweens and callbacks on one timeline. A tween is added before it has begun, with its delay and loops already set,
/// and from then on the sequence plays it. The sequence's own ease is linear.
class Sequence : public Tween {
public:
    using Tween::Tween;

    /// After all that is there.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action callback) const;
    /// Along with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence InsertCallback(float time, Action callback) const;
};

}  // namespace Praxim
