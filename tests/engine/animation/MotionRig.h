#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/scene/SceneObject.h"

namespace Praxim::MotionRig {

/// A small humanoid facing +Z with its feet at 0: hips, spine, chest, neck, head and eyes, and two arms held out.
Ref<SceneObject> Make(std::string name, Ref<SceneObject> parent = nullptr);

/// A curve that holds one value.
MotionCurve Hold(std::string path, MotionChannel channel, Vector4 value);
/// A curve that goes from one value to another over `seconds`.
MotionCurve Line(std::string path, MotionChannel channel, Vector4 from, Vector4 to, float seconds);
std::shared_ptr<MotionClip> Clip(std::string name, float length, bool loop, std::vector<MotionCurve> curves);
/// The angle between two directions.
float DegreesBetween(Vector3 a, Vector3 b);
/// A clip that tells itself apart by where it puts the spine across.
std::shared_ptr<MotionClip> Marker(std::string name, float x, float length = 1, bool loop = true);

}  // namespace Praxim::MotionRig
