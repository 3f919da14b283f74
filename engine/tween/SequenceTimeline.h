#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Timeline.h"

namespace Praxim {

/// What is behind a `Sequence`.
class SequenceTimeline final : public Timeline {
public:
    explicit SequenceTimeline(Detail::Owner owner);

    /// Throws `InvalidOperationException` once either has begun, and for a tween that is endless or in a sequence.
    void Insert(float time, std::shared_ptr<Timeline> tween);

    float lastAppendTime = 0;

private:
    struct Member {
        double start;
        std::shared_ptr<Timeline> tween;
    };

    bool IsOwnerAlive() const override { return owner.IsAlive(); }
    void Show(double previous, Callbacks callbacks) override;
    void Release(Callbacks callbacks) override;

    /// Brings the members to a fraction of one loop. Returns whether the move in progress is still the latest.
    bool Sweep(float fraction, Callbacks callbacks);

    Detail::Owner owner;
    /// In the order of their starts.
    std::vector<Member> members;
    float swept = 0;
};

}  // namespace Praxim
