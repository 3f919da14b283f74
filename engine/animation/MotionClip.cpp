/*
 * Finds a curve's value at a time by locating the keys on either side and blending them, and
 * registers curves and clips with reflection. `Evaluate` answers the ends and stepped keys itself,
 * leaves linear blends to `Interpolate` and works out cubic splines in place.
 */
#include "engine/animation/MotionClip.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

Vector4 Interpolate(MotionChannel channel, Vector4 from, Vector4 to, float t) {
    if (channel != MotionChannel::Rotation) return LerpUnclamped(from, to, t);
    const Quaternion a(from.w, from.x, from.y, from.z);
    Quaternion b(to.w, to.x, to.y, to.z);
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would go the longer way round.
    if (glm::dot(a, b) < 0) b = -b;
    const Quaternion q = glm::normalize(glm::slerp(a, b, t));
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

Vector4 MotionCurve::Evaluate(float seconds) const {
    if (Times.empty()) return {};
    const bool cubic = Interpolation == MotionInterpolation::CubicSpline && Values.size() >= Times.size() * 3;
    const auto value = [&](size_t key) {
        return cubic ? Values[key * 3 + 1] : Values[std::min(key, Values.size() - 1)];
    };
    // The first key later than the time, so a time exactly on a key starts that key's span. With
    // keys at 0, 1 and 3, 1.5 seconds gives `key` 1, `next` 2 and `t` 0.25.
    const auto after = std::ranges::upper_bound(Times, seconds);
    if (after == Times.begin()) return value(0);
    if (after == Times.end()) return value(Times.size() - 1);
    const size_t next = static_cast<size_t>(after - Times.begin());
    const size_t key = next - 1;
    if (Interpolation == MotionInterpolation::Step) return value(key);
    const float span = Times[next] - Times[key];
    const float t = span > 0 ? (seconds - Times[key]) / span : 0;
    if (!cubic) return Interpolate(Channel, value(key), value(next), t);

    // A Hermite blend of the earlier key's tangent out and the later key's tangent in. Tangents
    // are per second, hence the factor `span`.
    const float t2 = t * t, t3 = t2 * t;
    const Vector4 blended = (2 * t3 - 3 * t2 + 1) * Values[key * 3 + 1] +
                            (t3 - 2 * t2 + t) * span * Values[key * 3 + 2] + (-2 * t3 + 3 * t2) * Values[next * 3 + 1] +
                            (t3 - t2) * span * Values[next * 3];
    if (Channel != MotionChannel::Rotation) return blended;
    // A weighted sum of quaternions is not of unit length; one that cancels to zero falls back to
    // the earlier key.
    const float length = glm::length(blended);
    return length > 0 ? blended / length : value(key);
}

void Describe(TypeBuilder<MotionCurve>& type) {
    type.Field("path", &MotionCurve::Path)
        .Field("channel", &MotionCurve::Channel)
        .Field("blendShape", &MotionCurve::BlendShape)
        .Field("interpolation", &MotionCurve::Interpolation)
        .Field("times", &MotionCurve::Times)
        .Field("values", &MotionCurve::Values);
}

void Describe(TypeBuilder<MotionClip>& type) {
    type.Field("name", &MotionClip::Name)
        .Field("length", &MotionClip::Length)
        .Field("loop", &MotionClip::Loop)
        .Field("curves", &MotionClip::Curves);
}

}  // namespace Praxim
