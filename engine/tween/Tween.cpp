/*
 * Implements the handles `Tween` and `Sequence` on top of a shared `Timeline`. Nearly all changes
 * pass through `Edit`, which skips empty and dead tweens and returns a handle to the same
 * timeline, so that calls can be chained. Settings are written straight into the timeline, while
 * whatever moves it goes through its own methods. A `Sequence` builds on `AppendInterval`, `Join`
 * and `Insert`, which share `lastAppendTime`.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/ValueTimeline.h"

namespace Praxim {
namespace {

// Called inside `Edit`, so the exception reaches only callers whose tween is still active.
ValueTimeline& AsValue(Timeline& tween) {
    auto* value = dynamic_cast<ValueTimeline*>(&tween);
    if (!value) throw InvalidOperationException("Only the tween of a value has a start value and an end value");
    return *value;
}

SequenceTimeline& AsSequence(Timeline& tween) {
    return dynamic_cast<SequenceTimeline&>(tween);
}

// A bare `Timeline` of no length shows nothing and completes when it is first moved forward, which
// makes the callback. Swept backwards by a sequence it does not complete, so the callback stays
// silent.
Tween CallbackTween(Action callback) {
    return Tween(std::make_shared<Timeline>()).OnComplete(std::move(callback));
}

}  // namespace

// Changes the timeline and not the handle, which is why the setters can be `const`.
Tween Tween::Edit(FunctionRef<void(Timeline&)> edit) const {
    // A callback may overwrite or destroy the handle that this was called on.
    Tween self = *this;
    if (IsActive()) edit(*self.timeline);
    return self;
}

Tween Tween::SetEase(Ease ease, float amplitude, float period) const {
    return Edit([&](Timeline& tween) {
        tween.ease = ease;
        tween.amplitude = amplitude;
        tween.period = period;
        // A custom function takes precedence over `ease`, so it has to go for the new ease to
        // count.
        tween.customEase = nullptr;
    });
}

Tween Tween::SetEase(EaseFunction ease) const {
    // Amplitude and period stay as they were and are handed to the function too.
    return Edit([&](Timeline& tween) { tween.customEase = std::move(ease); });
}

Tween Tween::SetDelay(float seconds) const {
    return Edit([&](Timeline& tween) { tween.delay = std::max(0.0f, seconds); });
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    return Edit([&](Timeline& tween) {
        tween.loops = loops == 0 ? 1 : loops;
        tween.loopType = type;
    });
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    return Edit([&](Timeline& tween) { tween.unscaled = unscaled; });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return Edit([&](Timeline& tween) { tween.autoKill = autoKill; });
}

Tween Tween::SetTarget(const Trackable& target) const {
    return Edit([&](Timeline& tween) { tween.target = target.GetLifetime(); });
}

Tween Tween::SetRelative(bool relative) const {
    return Edit([&](Timeline& tween) { AsValue(tween).relative = relative; });
}

Tween Tween::SetSnapping(bool snapping) const {
    return Edit([&](Timeline& tween) { AsValue(tween).snapping = snapping; });
}

Tween Tween::SetStartValue(const TweenValue& start) const {
    return Edit([&](Timeline& tween) { AsValue(tween).SetStart(start); });
}

Tween Tween::From() const {
    return Edit([](Timeline& tween) { AsValue(tween).RunFromEnd(); });
}

Tween Tween::ChangeEndValue(const TweenValue& end, std::optional<float> duration) const {
    return Edit([&](Timeline& tween) {
        AsValue(tween).SetEnd(end);
        if (duration) tween.duration = std::max(0.0f, *duration);
        // `Rewind` pauses, so whether it was playing is kept across it.
        const bool playing = tween.playing;
        tween.Rewind(false);
        tween.playing = playing;
    });
}

Tween Tween::OnStart(Action callback) const {
    return Edit([&](Timeline& tween) { tween.onStart.push_back(std::move(callback)); });
}

Tween Tween::OnUpdate(Action callback) const {
    return Edit([&](Timeline& tween) { tween.onUpdate.push_back(std::move(callback)); });
}

Tween Tween::OnStepComplete(Action callback) const {
    return Edit([&](Timeline& tween) { tween.onStepComplete.push_back(std::move(callback)); });
}

Tween Tween::OnComplete(Action callback) const {
    return Edit([&](Timeline& tween) { tween.onComplete.push_back(std::move(callback)); });
}

Tween Tween::OnKill(Action callback) const {
    return Edit([&](Timeline& tween) { tween.onKill.push_back(std::move(callback)); });
}

// Does not use `Edit`, since a dead tween has to answer as well; an empty handle counts as
// completed.
Promise Tween::AsPromise() const {
    return timeline ? timeline->Completion() : Promise::Resolved();
}

Wait Tween::operator co_await() const {
    // The captured handle keeps the timeline in memory, so its state can be read even after its
    // death. An empty handle ends the wait at once.
    return WaitUntil([tween = *this] { return tween.IsComplete() || !tween.IsActive(); });
}

Tween Tween::Play() const {
    // Plays only if there is a way to go: backwards from anywhere past the start, forwards unless
    // complete. A completed tween has to be rewound first.
    return Edit([](Timeline& tween) { tween.playing = tween.backwards ? tween.position > 0 : !tween.complete; });
}

Tween Tween::PlayForward() const {
    // The direction comes first because `Play` decides by it.
    return SetBackwards(false).Play();
}

Tween Tween::PlayBackwards() const {
    return SetBackwards(true).Play();
}

Tween Tween::Pause() const {
    return Edit([](Timeline& tween) { tween.playing = false; });
}

Tween Tween::SetBackwards(bool backwards) const {
    return Edit([&](Timeline& tween) { tween.backwards = backwards; });
}

Tween Tween::Rewind(bool includeDelay) const {
    return Edit([&](Timeline& tween) { tween.Rewind(includeDelay); });
}

Tween Tween::SmoothRewind() const {
    const auto foldLoops = [](Timeline& tween) {
        if (tween.begun && tween.loopType != LoopType::Incremental) {
            // Moves to the same picture within the first loop: position 3.4 becomes 0.4, and in a
            // yoyo 1.25, on its way back, becomes 0.75. Incremental loops differ from one another,
            // so they are played back in full.
            tween.MoveTo(tween.FractionAt(tween.position), Timeline::Callbacks::Skip);
        }
    };
    return Edit(foldLoops).PlayBackwards();
}

Tween Tween::Restart(bool includeDelay) const {
    return Rewind(includeDelay).PlayForward();
}

Tween Tween::Seek(float seconds) const {
    return Edit([&](Timeline& tween) {
        // Counts the delay as over, or a tween sought to its start would still wait for it.
        tween.waited = tween.delay;
        // With a duration of 2, 5 seconds is position 2.5, the middle of the third loop. Without a
        // length, any time above 0 is the end of the first loop.
        tween.MoveTo(tween.duration > 0 ? seconds / tween.duration : seconds > 0, Timeline::Callbacks::Skip);
    });
}

void Tween::Advance(float seconds) const {
    Edit([&](Timeline& tween) { tween.Advance(seconds); });
}

void Tween::Complete() const {
    Edit([](Timeline& tween) { tween.Complete(); });
}

void Tween::Kill(bool complete) const {
    Edit([&](Timeline& tween) {
        // With auto-kill this may already kill the tween, and the next call then does nothing.
        if (complete) tween.Complete();
        tween.Kill();
    });
}

bool Tween::IsActive() const {
    return timeline && timeline->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && timeline->playing;
}

bool Tween::IsBackwards() const {
    return timeline && timeline->backwards;
}

bool Tween::IsComplete() const {
    return timeline && timeline->complete;
}

float Tween::Delay() const {
    return timeline ? timeline->delay : 0;
}

// Leaves the delay out: 3 loops of 2 seconds make 6.
float Tween::Duration(bool includeLoops) const {
    if (!timeline) return 0;
    if (!includeLoops) return timeline->duration;
    return timeline->IsEndless() ? std::numeric_limits<float>::infinity() : timeline->duration * timeline->loops;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!timeline) return 0;
    return static_cast<float>(includeLoops ? timeline->position : ElapsedFraction(false)) * timeline->duration;
}

float Tween::ElapsedFraction(bool includeLoops) const {
    if (!timeline) return 0;
    const double position = timeline->position;
    if (includeLoops && !timeline->IsEndless()) return static_cast<float>(position / timeline->loops);
    // Not mirrored for a yoyo, unlike `FractionAt`. At the very end it gives 1 and not 0, as
    // `LoopAt` counts the end to the last loop.
    return static_cast<float>(position - static_cast<double>(timeline->LoopAt(position)));
}

Sequence Sequence::Append(const Tween& tween) const {
    // The empty interval only marks the present end as the place to join. With a duration of 3, a
    // tween of 2 seconds starts at 3 and makes the duration 5; a later `Join` starts at 3 too.
    return AppendInterval(0).Join(tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    Edit([&](Timeline& sequence) {
        // Set before the duration grows, so a `Join` after an interval starts along with the
        // interval.
        AsSequence(sequence).lastAppendTime = sequence.duration;
        sequence.duration += std::max(0.0f, seconds);
    });
    return *this;
}

Sequence Sequence::AppendCallback(Action callback) const {
    return Append(CallbackTween(std::move(callback)));
}

Sequence Sequence::Join(const Tween& tween) const {
    // Checked here because the timeline is read before `Insert` gets to check it.
    return IsActive() ? Insert(AsSequence(*timeline).lastAppendTime, tween) : *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    // An empty or dead tween is ignored by the timeline.
    Edit([&](Timeline& sequence) { AsSequence(sequence).Insert(time, tween.timeline); });
    return *this;
}

Sequence Sequence::InsertCallback(float time, Action callback) const {
    return Insert(time, CallbackTween(std::move(callback)));
}

}  // namespace Praxim
