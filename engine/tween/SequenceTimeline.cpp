/*
 * Plays a sorted list of tweens as one, on the clock inherited from `Timeline`. `Show` crosses the
 * loops that a move has passed, up to a limit, and ends at the present fraction; `Sweep` turns a
 * fraction into a position for the members it concerns. Inserting has to be over before the first
 * move, and a callback that moves or kills the sequence stops the sweep.
 */
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>

namespace Praxim {
namespace {

constexpr int64_t MostLoopsPerMove = 100;

}  // namespace

SequenceTimeline::SequenceTimeline(Detail::Owner owner) : owner(std::move(owner)) {
    ease = Ease::Linear;
}

void SequenceTimeline::Insert(float time, std::shared_ptr<Timeline> tween) {
    if (!tween || !tween->IsActive()) return;
    if (begun || tween->begun) throw InvalidOperationException("A sequence is put together before any of it begins");
    if (tween->inSequence || tween.get() == this || tween->IsEndless()) {
        throw InvalidOperationException("A sequence cannot hold itself, an endless tween or one of another sequence");
    }
    tween->inSequence = true;
    const float start = std::max(0.0f, time) + tween->delay;
    duration = std::max(duration, start + tween->duration * tween->loops);
    // Of equal starts, the one inserted first stays first and is played first on the way forward.
    members.insert(std::ranges::upper_bound(members, start, {}, &Member::start), {start, std::move(tween)});
}

void SequenceTimeline::Show(double previous, Callbacks callbacks) {
    // A jump from loop 0 to loop 250 replays from loop 150 on.
    const int64_t last = LoopAt(position),
                  first = std::clamp(LoopAt(previous), last - MostLoopsPerMove, last + MostLoopsPerMove);
    const bool onward = last > first;
    for (int64_t loop = first; loop != last; loop += onward ? 1 : -1) {
        const bool leavesAtEnd = onward != (loopType == LoopType::Yoyo && loop % 2 == 1);
        if (!Sweep(leavesAtEnd ? 1 : 0, callbacks)) return;
        // Back to the other end in silence, or the next loop would find its members already
        // played.
        if (loopType != LoopType::Yoyo && !Sweep(leavesAtEnd ? 0 : 1, Callbacks::Skip)) return;
    }
    Sweep(Clamp01(Eased(FractionAt(position))), callbacks);
}

bool SequenceTimeline::Sweep(float fraction, Callbacks callbacks) {
    const uint64_t move = moves;
    const bool forward = fraction >= std::exchange(swept, fraction);
    const double time = fraction * duration;
    for (size_t i = 0; i < members.size(); ++i) {
        // A copy, since a callback may kill the sequence and empty the list while this member
        // moves.
        const auto [start, tween] = members[forward ? i : members.size() - 1 - i];
        const bool reached = time >= start && fraction > 0;
        if (!reached && !tween->begun) continue;

        double to = 0;
        if (reached) {
            // A member of no length is over as soon as it is reached, so the division never meets
            // a zero.
            const bool over = fraction == 1 || time >= start + tween->duration * tween->loops;
            to = over ? tween->End() : (time - start) / tween->duration;
        }
        if (tween->begun && to == tween->position) continue;
        tween->backwards = !forward;
        tween->MoveTo(to, callbacks);
        if (move != moves || !IsActive()) return false;
    }
    return true;
}

void SequenceTimeline::Release(Callbacks callbacks) {
    for (const Member& member : std::exchange(members, {})) {
        callbacks == Callbacks::Make ? member.tween->Kill() : member.tween->Discard();
    }
}

}  // namespace Praxim
