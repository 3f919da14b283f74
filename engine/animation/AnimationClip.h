#pragma once

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

enum class AnimatedProperty {
    Scale,
    ScaleX,
    ScaleY,
    /// Degrees about z.
    Rotation,
    /// The two offsets add to wherever a layout or the physics puts the object.
    OffsetX,
    OffsetY,
    /// Of the object's canvas group, or else of its graphic.
    Alpha,
    /// Of the object's graphic.
    Color,
};

/// One value of one object over the time of a clip.
class AnimationTrack {
public:
    static void Describe(TypeBuilder<AnimationTrack>& type);

    float Duration() const;
    /// A track that names no target moves `animated`. One whose target is destroyed does nothing.
    void Apply(SceneObject& animated, float seconds);

private:
    Ref<SceneObject> target;
    AnimatedProperty property = AnimatedProperty::Scale;
    Curve keys;
    Gradient colors;
    /// Stored, so that a clone made in mid-motion finds its way back too.
    float appliedOffset = 0;
};

/// Tracks that play together. Their times are seconds.
struct AnimationClip {
    static void Describe(TypeBuilder<AnimationClip>& type);

    float Duration() const;
    void Apply(SceneObject& animated, float seconds);

    /// Also the trigger that starts it.
    std::string Name;
    std::vector<AnimationTrack> Tracks;
    /// Makes it last beyond its last key.
    float MinDuration = 0;
    bool Loop = false;
    /// The clip that follows. Without one, the last pose stays.
    std::string Next;
    EngineEvent<> OnStart;
    /// Not raised by a clip that loops or is interrupted.
    EngineEvent<> OnEnd;
};

}  // namespace Praxim
