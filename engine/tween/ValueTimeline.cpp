/*
 * Moves a value from start to end through a getter and a setter, and swings a vector around its
 * start. `Begin` settles both ends, `Show` asks `ValueAt` for the value at the current position
 * and passes it to the setter, and `Release` lets go of the delegates. Start and end hold the same
 * variant type throughout, which the arithmetic helpers rely on.
 */
#include "engine/tween/ValueTimeline.h"

namespace Praxim {
namespace {

TweenValue Between(const TweenValue& from, const TweenValue& to, float t) {
    // Rounding would otherwise leave it a hair from its end.
    if (t == 1) return to;
    // `std::get` throws if the two types differ; `Fitted` rules that out for a timeline's own
    // ends.
    return std::visit(
        [&]<class T>(const T& start) -> TweenValue {
            const T& end = std::get<T>(to);
            if constexpr (std::same_as<T, int>) {
                // In double, as a float cannot hold each int beyond 16,777,216.
                return RoundToInt(LerpUnclamped<double>(start, end, t));
            } else if constexpr (std::same_as<T, Quaternion>) {
                return glm::normalize(glm::slerp(start, end, t));
            } else {
                return LerpUnclamped(start, end, t);
            }
        },
        from);
}

TweenValue Sum(const TweenValue& base, const TweenValue& change) {
    return std::visit(
        [&]<class T>(const T& value) -> TweenValue {
            if constexpr (std::same_as<T, int>) {
                return RoundToInt(static_cast<double>(value) + std::get<T>(change));
            } else if constexpr (std::same_as<T, Quaternion>) {
                // The change is applied in the start rotation's own frame; the other order would
                // turn it about the outer axes.
                return value * std::get<T>(change);
            } else {
                return value + std::get<T>(change);
            }
        },
        base);
}

TweenValue Snapped(const TweenValue& exact) {
    return std::visit(
        []<class T>(const T& value) -> TweenValue {
            if constexpr (std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3>) {
                return glm::round(value);
            } else {
                return value;
            }
        },
        exact);
}

}  // namespace

ValueTimeline::ValueTimeline(Getter getter, Setter setter, TweenValue end, float duration, Path path)
    : Timeline(duration), getter(std::move(getter)), setter(std::move(setter)), path(std::move(path)), end(end) {}

TweenValue ValueTimeline::Fitted(const TweenValue& value) const {
    // The type of `end`, set at construction, decides. An int is accepted for a float, but a float
    // for an int throws.
    if (value.index() == end.index()) return value;
    if (std::holds_alternative<int>(value) && std::holds_alternative<float>(end)) {
        return static_cast<float>(std::get<int>(value));
    }
    throw ArgumentException("The value is not of the type that is being tweened");
}

void ValueTimeline::SetStart(const TweenValue& value) {
    start = Fitted(value);
}

void ValueTimeline::SetEnd(const TweenValue& value) {
    end = Fitted(value);
    // The new end is absolute, so `Begin` must not add the start to it.
    relative = false;
}

void ValueTimeline::RunFromEnd() {
    // Start and end must be settled before they trade places. From 3 with an end of 10, it jumps
    // to 10 at once and then runs back to 3. A later `Begin` changes nothing.
    Begin();
    std::swap(*start, end);
    setter(*start);
}

void ValueTimeline::Begin() {
    if (!start) start = Fitted(getter());
    // Clearing the flag makes the addition happen once: a start of 3 and a relative end of 2 give
    // 5, and 5 it stays.
    if (std::exchange(relative, false)) end = Sum(*start, end);
}

void ValueTimeline::Show(double, Callbacks) {
    const TweenValue value = ValueAt(FractionAt(position), start.value(), end);
    setter(snapping ? Snapped(value) : value);
}

TweenValue ValueTimeline::ValueAt(float fraction, const TweenValue& from, const TweenValue& to) const {
    // Incremental loops carry on where the last one ended: from 0 to 10, with a loop number of 2
    // and an eased fraction of 0.5, `t` is 2.5 and the value 25.
    const float t = Eased(fraction) + (loopType == LoopType::Incremental ? static_cast<float>(LoopAt(position)) : 0);
    return path ? path(from, to, t) : Between(from, to, t);
}

void ValueTimeline::Release(Callbacks) {
    getter = nullptr;
    // An empty setter also makes `IsOwnerAlive` answer false.
    setter = nullptr;
    path = nullptr;
}

SwingTimeline::SwingTimeline(Getter getter, Setter setter, std::vector<Vector3> swings, float duration)
    : ValueTimeline(std::move(getter), std::move(setter), Vector3(), duration), offsets(std::move(swings)) {
    offsets.emplace(offsets.begin());
    offsets.emplace_back();
}

TweenValue SwingTimeline::ValueAt(float fraction, const TweenValue& from, const TweenValue&) const {
    // The n-th swing takes n units of time.
    const size_t swings = offsets.size() - 1;
    // Three swings take 1 + 2 + 3 = 6 units. At a fraction of 0.75 that is 4.5 units: the first
    // two swings use up 3, and the third is at 1.5 / 3, halfway.
    float units = fraction * static_cast<float>(swings * (swings + 1) / 2);
    size_t swing = 1;
    // The bound on `swing` keeps a rounding error at the end from reaching past the last offset.
    for (; swing < swings && units > swing; ++swing) units -= swing;
    // The ease shapes each swing by itself, not the motion as a whole.
    return std::get<Vector3>(from) + LerpUnclamped(offsets[swing - 1], offsets[swing], Eased(units / swing));
}

}  // namespace Praxim
