#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

/// What a parameter of an animator holds. A trigger is a flag that the transition it lets through clears.
enum class MotionParameterType { Float, Int, Bool, Trigger };

struct MotionParameter {
    static void Describe(TypeBuilder<MotionParameter>& type);

    std::string Name;
    MotionParameterType Type = MotionParameterType::Float;
    /// The value it starts from: a number, or 1 for a flag that is set.
    float Default = 0;
};

enum class MotionBlendKind {
    /// Between the two children whose thresholds lie either side of one parameter.
    Linear,
    /// Over the plane of two parameters, each child at a position; any layout of positions works.
    Planar,
};

struct MotionBlendTree;

/// A clip, or a tree of its own, at its place in a blend.
struct MotionBlendChild {
    static void Describe(TypeBuilder<MotionBlendChild>& type);

    std::string Clip;
    std::shared_ptr<MotionBlendTree> Tree;
    /// Where it stands on the parameter of a linear blend.
    float Threshold = 0;
    /// Where it stands on the two parameters of a planar blend.
    Vector2 Position{0};
};

/// Clips weighted by the parameters, played in step: each at the same share of its own length.
struct MotionBlendTree {
    static void Describe(TypeBuilder<MotionBlendTree>& type);

    MotionBlendKind Kind = MotionBlendKind::Linear;
    std::string Parameter;
    /// The second parameter, of a planar blend.
    std::string ParameterY;
    std::vector<MotionBlendChild> Children;
};

/// A state of a layer's machine: a clip, or a blend of clips.
struct MotionState {
    static void Describe(TypeBuilder<MotionState>& type);

    std::string Name;
    std::string Clip;
    std::shared_ptr<MotionBlendTree> Blend;
    /// Multiplies the clips' own pace.
    float Speed = 1;
};

/// A way from one state to another. It is taken when all its conditions hold and, if it waits for one, the state
/// has played to its exit time.
struct MotionTransition {
    static void Describe(TypeBuilder<MotionTransition>& type);

    /// The state it leaves; empty for any state.
    std::string From;
    std::string To;
    /// Conditions joined by commas: "Speed > 0.1, WalkType == 2, Talking, !Sitting, Wave". A bare name is a flag that
    /// is set or a trigger that is pulled; `==` and `!=` compare whole numbers.
    std::string When;
    bool HasExitTime = false;
    /// In lengths of the state left: 0.9 is near the end of its first playing, or of every playing once it loops.
    float ExitTime = 1;
    /// Seconds of cross-fade.
    float Duration = 0.25f;
    /// Where the state entered starts, in its lengths.
    float Offset = 0;
};

/// One machine of states, with its share of the pose.
struct MotionLayer {
    static void Describe(TypeBuilder<MotionLayer>& type);

    std::string Name;
    /// Of the pose of the layers above, which a layer overrides. The first layer's is always 1.
    float Weight = 1;
    /// The objects whose subtrees the layer moves, by name; empty for all.
    std::vector<std::string> Mask;
    /// Whether the animator's inverse-kinematics callback runs for it.
    bool IkPass = false;
    /// The state it starts in; the first one if empty.
    std::string DefaultState;
    std::vector<MotionState> States;
    std::vector<MotionTransition> Transitions;
};

/// What an animator plays, as a character's markup asset: parameters and layers of states. Clips are named, and
/// the animator finds them in the `MotionLibrary` of its model.
struct MotionController {
    static void Describe(TypeBuilder<MotionController>& type);

    std::string Name;
    std::vector<MotionParameter> Parameters;
    std::vector<MotionLayer> Layers;
};

/// The way an animator finds parameters fast: the same name always gives the same number.
int MotionHash(std::string_view name);

}  // namespace Praxim
