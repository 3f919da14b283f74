/*
 * Stores a controller as tables that refer to one another by position, with -1 for none, so that
 * playing needs no names. Definitions are raw pointers into the controller, which must stay alive
 * and unchanged while the tables are in use. Step changes a layer's positions; Emit, Info and
 * Clips only read them.
 */
#pragma once

// The parts of an animator that its sources share: its parameters, and its controller as it plays on one model.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/MotionAnimator.h"

namespace Praxim {

struct MotionAnimator::Parameter {
    std::string name;
    int hash = 0;
    MotionParameterType type = MotionParameterType::Float;
    // Of the number, the integer and the flag, Compiled::Number reads the one that `type` selects.
    float number = 0;
    int integer = 0;
    bool flag = false;
    float velocity = 0;
};

struct MotionAnimator::Sample {
    std::shared_ptr<MotionClip> clip;
    // Seconds within the clip, unlike the times in Playing. `from` can be greater than `to` when
    // `wrapped` is set.
    float from = 0;
    float to = 0;
    bool wrapped = false;
    float weight = 0;
};

/// The controller with its names resolved for this model.
struct MotionAnimator::Compiled {
    enum class Test { Set, Unset, Greater, Less, Equals, Differs };
    /// The most children that a planar blend weighs.
    static constexpr size_t PlanarChildren = 32;
    struct Condition {
        int parameter = -1;
        Test test = Test::Set;
        float threshold = 0;
    };
    struct Blend {
        MotionBlendKind kind = MotionBlendKind::Linear;
        int parameter = -1;
        int parameterY = -1;
        struct Child {
            std::shared_ptr<MotionClip> clip;
            // Plays in place of `clip` when it is set.
            std::unique_ptr<Blend> tree;
            float threshold = 0;
            Vector2 position{0};
        };
        std::vector<Child> children;
    };
    struct State {
        const MotionState* definition = nullptr;
        int hash = 0;
        std::shared_ptr<MotionClip> clip;
        std::unique_ptr<Blend> blend;
    };
    struct Transition {
        /// -1 for any state.
        int from = -1;
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        // In seconds, whereas `exitTime` and `offset` are counted in playings of a state.
        float duration = 0;
        float offset = 0;
    };
    struct Playing {
        int state = -1;
        // The whole part counts finished playings and the fraction is the place in the present
        // one.
        float time = 0;
        float previous = 0;
    };
    struct Layer {
        const MotionLayer* definition = nullptr;
        std::vector<State> states;
        std::vector<Transition> transitions;
        float weight = 1;
        Playing current;
        // Has a state only while `transitioning` is set, and then becomes `current`.
        Playing next;
        bool transitioning = false;
        float elapsed = 0;
        float duration = 0;
    };
    struct Leaf {
        std::shared_ptr<MotionClip> clip;
        float weight = 0;
    };

    std::vector<Layer> layers;
    // Working space that each LeavesOf refills; no result in it outlasts the next call.
    std::vector<Leaf> leaves;

    static float Number(const Parameter& parameter);
    void Gather(const Blend& blend, float weight, const std::vector<Parameter>& parameters);
    /// Fills `leaves`.
    void LeavesOf(const State& state, const std::vector<Parameter>& parameters);
    /// The length of a state's one playing, and whether it loops, from `leaves`.
    std::pair<float, bool> Measure() const;
    // Not const, although it only answers a question, because it may refill `leaves`.
    bool Holds(const Transition& transition, const Layer& layer, const std::vector<Parameter>& parameters);
    void Step(Layer& layer, float deltaTime, std::vector<Parameter>& parameters);
    void Emit(const Layer& layer, const Playing& playing, float weight, const std::vector<Parameter>& parameters,
              std::vector<Sample>& samples);
    MotionStateInfo Info(const Layer& layer, const Playing& playing, const std::vector<Parameter>& parameters);
    std::vector<MotionClipInfo> Clips(const Layer& layer, const Playing& playing, float weight,
                                      const std::vector<Parameter>& parameters);
};

}  // namespace Praxim
