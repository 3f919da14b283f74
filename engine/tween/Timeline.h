#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tween/Tween.h"

namespace Praxim {

/// What is behind a `Tween` handle: its settings, its clock and its callbacks. Subclasses say what it moves.
///
/// Any callback may kill, restart or seek the tween, so whoever calls one of these holds a share in it, and an
/// operation gives way as soon as one of its callbacks has begun another.
class Timeline {
public:
    enum class Callbacks { Skip, Make };

    explicit Timeline(float duration = 0) : duration(duration > 0 ? duration : 0) {}
    virtual ~Timeline() = default;

    bool IsActive() const { return !dead && IsOwnerAlive(); }
    bool IsEndless() const { return loops < 0; }
    /// The last position.
    double End() const;
    /// The loop that a position lies in; the very end belongs to the last one.
    int64_t LoopAt(double at) const;
    /// How far along its way it is at a position: in the returning loops of a yoyo this falls.
    float FractionAt(double at) const;

    void Advance(double seconds);
    void MoveTo(double to, Callbacks callbacks);
    void Rewind(bool includeDelay);
    void Complete();
    void Kill();
    /// Kills it without a word to anyone.
    void Discard();
    Promise Completion();

    float duration;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float amplitude = DefaultEaseAmplitude;
    float period = 0;
    EaseFunction customEase;
    bool unscaled = false;
    bool autoKill = true;
    Lifetime target;
    std::vector<Action> onStart, onUpdate, onStepComplete, onComplete, onKill;

    /// In loops rather than seconds, so that a tween of no length still has a start and an end.
    double position = 0;
    double waited = 0;
    bool playing = true;
    bool backwards = false;
    bool begun = false;
    bool complete = false;
    bool dead = false;
    bool inSequence = false;

protected:
    float Eased(float fraction) const;

    /// Changes with every move, and with death.
    uint64_t moves = 0;

private:
    virtual bool IsOwnerAlive() const { return true; }
    virtual void Begin() {}
    /// Shows the present position.
    virtual void Show(double /*previous*/, Callbacks) {}
    /// Kills or discards whatever it plays, and lets go of all that its functions capture.
    virtual void Release(Callbacks) {}

    /// Returns whether the move in progress is still the latest.
    bool Call(std::vector<Action> callbacks);
    void Finish();
    void Die(Callbacks callbacks);

    std::optional<Promise> completion;
};

}  // namespace Praxim
