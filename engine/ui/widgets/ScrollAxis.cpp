#include "engine/ui/widgets/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace Praxim {
namespace {

// Rates are of exponential decay, a second.
constexpr float Friction = 2;
constexpr float WheelRate = 22;
constexpr float SpringRate = 14;
/// The share of a finger's movement that the content follows just past an end.
constexpr float Give = 0.55f;
constexpr float RestingSpeed = 12;
constexpr float RestingDistance = 0.25f;

}  // namespace

float ScrollAxis::Overshoot() const {
    return Offset - std::clamp(Offset, 0.0f, Range);
}

void ScrollAxis::Clamp() {
    Offset = std::clamp(Offset, 0.0f, Range);
}

void ScrollAxis::JumpTo(float offset) {
    Offset = offset;
    Clamp();
    Stop();
}

// A pull of p past the end shows as s = v·g·p / (v + g·p), which never reaches the view's size v.
void ScrollAxis::Pull(float distance, bool elastic) {
    const float view = std::max(ViewSize, 1.0f);
    const float shown = std::clamp(Overshoot(), -0.99f * view, 0.99f * view);
    Clamp();
    Offset += view * shown / (Give * (view - std::abs(shown))) + distance;

    const float pulled = Give * Overshoot();
    Clamp();
    if (elastic) Offset += view * pulled / (view + std::abs(pulled));
}

bool ScrollAxis::Turn(float distance) {
    const float from = std::clamp(Offset + Pending, 0.0f, Range);
    const float allowed = std::clamp(from + distance, 0.0f, Range) - from;
    if (std::abs(allowed) < RestingDistance) return false;
    Velocity = 0;
    Pending += allowed;
    return true;
}

void ScrollAxis::Advance(float seconds, bool elastic) {
    if (elastic && Overshoot() != 0) return SpringBack(seconds);

    const bool isTurning = Pending != 0;
    const float turned = std::abs(Pending) < RestingDistance ? Pending : Pending * (1 - std::exp(-WheelRate * seconds));
    const float lost = Velocity * (1 - std::exp(-Friction * seconds));
    Offset += turned + lost / Friction;
    Pending -= turned;
    Velocity -= lost;
    if (std::abs(Velocity) < RestingSpeed) Velocity = 0;

    if (Overshoot() != 0 && (!elastic || isTurning)) {
        Clamp();
        Stop();
    }
}

// A critically damped spring, solved exactly, so that a long frame cannot make it swing.
void ScrollAxis::SpringBack(float seconds) {
    const float stretch = Overshoot();
    const float decay = std::exp(-SpringRate * seconds);
    const float drift = (Velocity + SpringRate * stretch) * seconds;
    Offset += (stretch + drift) * decay - stretch;
    Velocity = (Velocity - SpringRate * drift) * decay;
    if (std::abs(Overshoot()) < RestingDistance && std::abs(Velocity) < RestingSpeed) {
        Clamp();
        Velocity = 0;
    }
}

}  // namespace Praxim
