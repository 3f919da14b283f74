#pragma once

#include <optional>
#include <vector>

#include "engine/tween/Timeline.h"

namespace Praxim {

/// What is behind the tween of a value. It belongs to whoever owns its setter.
class ValueTimeline : public Timeline {
public:
    using Getter = Delegate<TweenValue()>;
    using Setter = ActionOf<const TweenValue&>;
    using Path = Delegate<TweenValue(const TweenValue& start, const TweenValue& end, float t)>;

    /// Without a path it goes the straight way.
    ValueTimeline(Getter getter, Setter setter, TweenValue end, float duration, Path path = nullptr);

    void SetStart(const TweenValue& value);
    void SetEnd(const TweenValue& value);
    void RunFromEnd();

    bool relative = false;
    bool snapping = false;

private:
    bool IsOwnerAlive() const override { return static_cast<bool>(setter); }
    void Begin() override;
    void Show(double previous, Callbacks) override;
    void Release(Callbacks) override;

    virtual TweenValue ValueAt(float fraction, const TweenValue& from, const TweenValue& to) const;
    /// The value as the type that is being tweened.
    TweenValue Fitted(const TweenValue& value) const;

    Getter getter;
    Setter setter;
    Path path;
    std::optional<TweenValue> start;
    TweenValue end;
};

/// Swings a vector through offsets from its start value, each a little slower than the last, and back to rest.
class SwingTimeline final : public ValueTimeline {
public:
    SwingTimeline(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration);

private:
    TweenValue ValueAt(float fraction, const TweenValue& from, const TweenValue& to) const override;

    /// Begins and ends with no offset.
    std::vector<Vector3> offsets;
};

}  // namespace Praxim
