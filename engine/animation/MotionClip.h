#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// What a motion curve moves.
enum class MotionChannel {
    /// The local position; values are (x, y, z, 0).
    Position,
    /// The local rotation; values are quaternions (x, y, z, w).
    Rotation,
    /// The local scale; values are (x, y, z, 0).
    Scale,
    /// One blend shape's weight, 0 to 100, in x.
    BlendShape,
};

enum class MotionInterpolation {
    Step,
    /// Rotations take the shorter way.
    Linear,
    /// Each key is three values: the tangent in, the value, the tangent out.
    CubicSpline,
};

/// The keys of one value of one object of a model.
struct MotionCurve {
    /// The object, by the names of the objects from the animated one down to it: "Hips/Spine/Chest". Empty for the
    /// animated object itself.
    std::string Path;
    MotionChannel Channel = MotionChannel::Position;
    /// The blend shape's name, for that channel; it is looked up on the object's skinned renderer.
    std::string BlendShape;
    MotionInterpolation Interpolation = MotionInterpolation::Linear;
    /// Seconds from the start of the clip, rising.
    std::vector<float> Times;
    /// One for each time, or three for cubic splines.
    std::vector<Vector4> Values;

    /// The value at a time; before the first key and after the last, that key's. Nothing for a curve without keys.
    Vector4 Evaluate(float seconds) const;
};

/// The motion of a model's objects over time: a walk, a wave, a camera's glide. An asset shared through a
/// `shared_ptr`; models imported from files bring theirs, and animators and clip players play them.
struct MotionClip {
    std::string Name;
    /// In seconds; at least the time of the last key.
    float Length = 0;
    /// Whether it plays again from the start when it ends.
    bool Loop = false;
    std::vector<MotionCurve> Curves;
};

// Clips written in markup, such as a camera's glide, are read as assets.
void Describe(TypeBuilder<MotionCurve>& type);
void Describe(TypeBuilder<MotionClip>& type);

}  // namespace Praxim
