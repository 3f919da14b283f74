/*
 * Evaluates hand-built animation curves at chosen times and compares the results, covering
 * stepped, straight, cubic spline and rotation curves. The curves are plain values with matching
 * lists of times and values, so no scene or engine has to run.
 */
#include <gtest/gtest.h>

#include "engine/animation/MotionClip.h"

namespace Praxim {
namespace {

TEST(MotionCurves, InterpolateAsTheirKeysSay) {
    const MotionCurve step{
        .Interpolation = MotionInterpolation::Step, .Times = {0, 1}, .Values = {Vector4(2), Vector4(4)}};
    EXPECT_EQ(step.Evaluate(0.99f), Vector4(2));
    EXPECT_EQ(step.Evaluate(1), Vector4(4));

    const MotionCurve line{.Times = {1, 3}, .Values = {Vector4(0), Vector4(4)}};
    EXPECT_EQ(line.Evaluate(0), Vector4(0)) << "before the first key, its value";
    EXPECT_EQ(line.Evaluate(2), Vector4(2));
    EXPECT_EQ(line.Evaluate(9), Vector4(4));
    EXPECT_EQ(MotionCurve{}.Evaluate(1), Vector4(0));

    // Tangents are per second, so a longer span bends further: in, value, out for each key.
    const MotionCurve spline{.Interpolation = MotionInterpolation::CubicSpline,
                             .Times = {0, 2},
                             .Values = {Vector4(0), Vector4(0), Vector4(1), Vector4(-1), Vector4(0), Vector4(0)}};
    // Halfway through the two-second span each tangent adds 0.125 × 2 × 1 = 0.25, which gives 0.5;
    // tangents not scaled by the span would give 0.25.
    EXPECT_NEAR(spline.Evaluate(1).x, 0.5f, 1e-5f);
    EXPECT_NEAR(spline.Evaluate(2).x, 0, 1e-5f);
}

TEST(MotionCurves, TurnTheShorterWay) {
    // The same quarter turn about y, written with opposite signs.
    const MotionCurve turn{.Channel = MotionChannel::Rotation,
                           .Times = {0, 1},
                           .Values = {Vector4(0, 0, 0, 1), Vector4(0, -0.7071068f, 0, -0.7071068f)}};
    // The keys' dot product is about -0.707, so one sign must be flipped before blending; without
    // that, halfway would be a turn of 135 degrees.
    const Vector4 half = turn.Evaluate(0.5f);
    const Quaternion rotation(half.w, half.x, half.y, half.z);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45, 0.01f);
    EXPECT_NEAR(glm::length(half), 1, 1e-5f);
}

}  // namespace
}  // namespace Praxim
