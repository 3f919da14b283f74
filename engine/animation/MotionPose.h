#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class SkinnedMeshRenderer;

/// The travel of a model over part of a clip, in the model's own space: across the ground and about the vertical.
struct RootTravel {
    Vector3 Position{0};
    float YawDegrees = 0;
};

/// Binds clips to the objects below an animated one, by their paths, and blends the clips' values into one pose,
/// layer over layer. Owned by whoever plays the clips; it writes the objects only in `Apply`.
class MotionPose {
public:
    /// `rootBone` is the path of the bone whose travel root motion takes out of the pose, such as "Hips".
    MotionPose(SceneObject& animated, std::string rootBone);
    MotionPose(const MotionPose&) = delete;
    MotionPose& operator=(const MotionPose&) = delete;
    ~MotionPose();

    void BeginLayer();
    /// With `holdRoot`, the root bone stays where the clip starts, across the ground and about the vertical.
    void Add(const std::shared_ptr<MotionClip>& clip, float seconds, float weight, bool holdRoot);
    /// Lays the layer over those before it. The first layer's weight is always 1; a layer with a mask moves only the
    /// subtrees of the objects it names.
    void EndLayer(int layer, float weight, const std::vector<std::string>& mask);
    /// Writes the pose. Objects that clips bound once and no clip moves now go back to where they were at first; blend
    /// shapes that no clip moves now are left alone.
    void Apply();

    /// How far the root bone travels in a clip from one time to another; `wrapped` when the clip looped in between.
    RootTravel Travel(const std::shared_ptr<MotionClip>& clip, float from, float to, bool wrapped);

private:
    struct Slot;
    struct Binding {
        std::shared_ptr<MotionClip> clip;
        /// For each curve, its slot, or -1.
        std::vector<int> slots;
        int rootPosition = -1;
        int rootRotation = -1;
    };
    struct Mask {
        size_t slotCount = 0;
        std::vector<std::string> names;
        std::vector<uint8_t> inside;
    };

    Binding& Bind(const std::shared_ptr<MotionClip>& clip);
    int SlotOf(SceneObject& object, const MotionCurve& curve);
    SceneObject* Resolve(const std::string& path) const;
    const std::vector<uint8_t>& MaskOf(int layer, const std::vector<std::string>& names);
    Vector4 Held(const MotionCurve& curve, Vector4 value) const;

    Ref<SceneObject> animated;
    std::string rootBone;
    std::vector<Slot> slots;
    std::map<std::tuple<const SceneObject*, MotionChannel, int>, int> slotIndex;
    std::unordered_map<const MotionClip*, Binding> bindings;
    std::vector<Mask> masks;
    /// The slots that the current layer touched.
    std::vector<int> touched;
};

}  // namespace Praxim
