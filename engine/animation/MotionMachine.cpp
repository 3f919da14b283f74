/*
 * Turns a controller written with names into index tables for one animator, then plays those
 * tables. Bind rebuilds the parameters first and then resolves each layer against them, so that
 * playing needs no lookup by name. Step moves a layer's positions and starts transitions, and Emit
 * turns the positions into clip samples. Both rely on LeavesOf, which flattens a state into
 * weighted clips in the shared list `leaves`; the next call overwrites it, so it must be read
 * before then. State time is counted in playings, not seconds: 1.5 is halfway through the second
 * playing.
 */
#include "engine/animation/MotionMachine.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/animation/MotionLibrary.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"

namespace Praxim {

/// Resolves a controller's names of clips, parameters and states for one model, reporting each fault once.
struct MotionAnimator::Binder {
    const MotionController& controller;
    MotionAnimator& animator;
    const IMotionClipSource* library;
    // Keyed by the whole text, place included, so a clip missing from two states is reported once
    // for each state.
    std::unordered_set<std::string> reported;

    void Fault(const std::string& text) {
        if (reported.insert(text).second) {
            Logger::Error(
                fmt::format("The motion controller '{}' of '{}' {}", controller.Name, animator.Object().Name(), text),
                &animator);
        }
    }

    // An empty name means that no clip is wanted and gives null without a fault. Having no library
    // at all is reported like a name that it lacks.
    std::shared_ptr<MotionClip> Clip(const std::string& name, const std::string& where) {
        if (name.empty()) return nullptr;
        std::shared_ptr<MotionClip> clip = library ? library->Find(name) : nullptr;
        if (!clip) Fault(fmt::format("names the clip '{}' in {}, which the model does not have", name, where));
        return clip;
    }

    // Gives a position in the animator's parameter list, or -1 after a fault, so that list must be
    // complete before anything is resolved.
    int Parameter(const std::string& name, const std::string& where) {
        const int index = animator.FindParameter(MotionHash(name));
        if (index < 0) Fault(fmt::format("names the parameter '{}' in {}, which it does not declare", name, where));
        return index;
    }

    // Recurses into nested trees. A parameter that is not found stays -1, which Gather reads as
    // the value 0, so the blend still plays.
    std::unique_ptr<Compiled::Blend> Blend(const MotionBlendTree& tree, const std::string& where) {
        auto blend = std::make_unique<Compiled::Blend>();
        blend->kind = tree.Kind;
        blend->parameter = Parameter(tree.Parameter, where);
        if (tree.Kind == MotionBlendKind::Planar) blend->parameterY = Parameter(tree.ParameterY, where);
        if (tree.Kind == MotionBlendKind::Planar && tree.Children.size() > Compiled::PlanarChildren) {
            Fault(fmt::format("blends more than {} clips over a plane in {}; the others are left out",
                              Compiled::PlanarChildren, where));
        }
        for (const MotionBlendChild& child : tree.Children) {
            blend->children.push_back({.clip = Clip(child.Clip, where),
                                       .tree = child.Tree ? Blend(*child.Tree, where) : nullptr,
                                       .threshold = child.Threshold,
                                       .position = child.Position});
        }
        // Gather walks neighbouring pairs and needs rising thresholds; a stable sort keeps
        // children with equal thresholds in their declared order.
        std::ranges::stable_sort(blend->children, {}, &Compiled::Blend::Child::threshold);
        return blend;
    }

    // Adds one compiled state for each declared one, in the same order, because StateOf returns
    // positions in the declared list that later index `layer.states`.
    void Layer(const MotionLayer& definition, Compiled::Layer& layer) {
        layer.definition = &definition;
        for (const MotionState& state : definition.States) {
            const std::string where = fmt::format("the state '{}'", state.Name);
            layer.states.push_back({.definition = &state,
                                    .hash = MotionHash(state.Name),
                                    .clip = Clip(state.Clip, where),
                                    .blend = state.Blend ? Blend(*state.Blend, where) : nullptr});
        }
        // Transitions that do not resolve are dropped here, which lets Step and Holds index states
        // and parameters without checking for -1.
        for (const MotionTransition& transition : definition.Transitions) {
            if (std::optional<Compiled::Transition> made = Transition(definition, transition))
                layer.transitions.push_back(std::move(*made));
        }
        // Transitions from any state come first, as they may interrupt whatever plays.
        std::ranges::stable_partition(layer.transitions,
                                      [](const Compiled::Transition& made) { return made.from < 0; });
        // An empty default means the first state. An unknown one gives -1, is reported, and then
        // falls back to state 0 as well. A layer without states gets -1, which Step and Emit take
        // as nothing to play.
        const int initial = definition.DefaultState.empty() ? 0 : StateOf(definition, definition.DefaultState);
        if (initial < 0)
            Fault(fmt::format("starts the layer '{}' in '{}', a state it does not have", definition.Name,
                              definition.DefaultState));
        layer.current.state = layer.states.empty() ? -1 : std::max(0, initial);
    }

    static int StateOf(const MotionLayer& layer, const std::string& name) {
        const auto found = std::ranges::find(layer.States, name, &MotionState::Name);
        return found == layer.States.end() ? -1 : static_cast<int>(found - layer.States.begin());
    }

    /// The transition, or nothing after a fault if it names what the layer lacks or cannot be read.
    std::optional<Compiled::Transition> Transition(const MotionLayer& layer, const MotionTransition& transition) {
        const std::string where = fmt::format("the transition from '{}' to '{}'",
                                              transition.From.empty() ? "any state" : transition.From, transition.To);
        // `from` is -1 both for any state and for an unknown name; the check below tells them
        // apart by whether `From` is empty.
        Compiled::Transition made{.from = transition.From.empty() ? -1 : StateOf(layer, transition.From),
                                  .to = StateOf(layer, transition.To),
                                  .hasExitTime = transition.HasExitTime,
                                  .exitTime = transition.ExitTime,
                                  .duration = std::max(0.0f, transition.Duration),
                                  .offset = transition.Offset};
        bool sound = made.to >= 0 && (transition.From.empty() || made.from >= 0);
        if (!sound) Fault(fmt::format("has {}, a state it does not have", where));
        // Reading goes on after a bad term, so that one pass reports the faults of all the terms.
        for (const std::string_view term : Strings::Split(transition.When, ',')) {
            const std::string text(Strings::Trim(term));
            if (text.empty()) continue;
            const std::optional<Compiled::Condition> condition = Condition(text, where);
            if (!condition || condition->parameter < 0) sound = false;
            if (condition) made.conditions.push_back(*condition);
        }
        // With neither, Holds would be true at once, as `all_of` over no conditions is true, and
        // the state would be left on the first step that tests it.
        if (made.conditions.empty() && !made.hasExitTime) {
            Fault(fmt::format("has {} with neither a condition nor an exit time", where));
            sound = false;
        }
        if (!sound) return std::nullopt;
        return made;
    }

    /// One term of a transition's `When`: a parameter that is set, unset (`!name`) or compared with a number.
    std::optional<Compiled::Condition> Condition(const std::string& text, const std::string& where) {
        Compiled::Condition condition;
        // The search starts at the second character, so a leading `!` is left to the unset test
        // below.
        const size_t op = text.find_first_of("<>=!", 1);
        std::string name = text;
        if (text.front() == '!') {
            condition.test = Compiled::Test::Unset;
            name = std::string(Strings::Trim(std::string_view(text).substr(1)));
        } else if (op != std::string::npos) {
            name = std::string(Strings::Trim(std::string_view(text).substr(0, op)));
            // In "speed == 2" both characters must be taken together, or the symbol would be a
            // lone `=`, which is refused below. "speed > 0.5" has width 1 and gives the name
            // "speed", the test Greater and the threshold 0.5.
            const size_t width = text.compare(op, 2, "==") == 0 || text.compare(op, 2, "!=") == 0 ? 2 : 1;
            const std::string symbol = text.substr(op, width);
            condition.test = symbol == ">"    ? Compiled::Test::Greater
                             : symbol == "<"  ? Compiled::Test::Less
                             : symbol == "==" ? Compiled::Test::Equals
                                              : Compiled::Test::Differs;
            const std::optional<float> number =
                Strings::ParseNumber<float>(Strings::Trim(std::string_view(text).substr(op + width)));
            if (number) condition.threshold = *number;
            // Returning nothing makes Transition drop the whole transition; dropping just this
            // condition would let it fire too easily.
            if (symbol == "=" || !number) {
                Fault(fmt::format("cannot read the condition '{}' in {}", text, where));
                return std::nullopt;
            }
        }
        condition.parameter = Parameter(name, where);
        return condition;
    }
};

// Without a controller the compiled form ends up empty, while the parameters keep their values.
void MotionAnimator::Bind() {
    compiled.reset();
    if (!controller) return;

    std::vector<Parameter> declared;
    for (const MotionParameter& definition : controller->Parameters) {
        Parameter parameter{.name = definition.Name, .hash = MotionHash(definition.Name), .type = definition.Type};
        // The one default fills all three forms: 2.7 gives the number 2.7, the integer 2 and a set
        // flag. Number later reads the form that fits the type.
        parameter.number = definition.Default;
        parameter.integer = static_cast<int>(definition.Default);
        parameter.flag = definition.Default != 0;
        // What was set before the controller came stays.
        if (const int kept = FindParameter(parameter.hash); kept >= 0 && parameters[kept].type == parameter.type) {
            parameter = parameters[kept];
        }
        declared.push_back(std::move(parameter));
    }
    // This has to wait until the loop above has taken kept values from the old list, and has to
    // precede the binder, whose indices refer to the new one.
    parameters = std::move(declared);

    const Ref<IMotionClipSource> library = GetComponentInParent<IMotionClipSource>(Inactive::Include);
    Binder binder{*controller, *this, library.Get(), {}};
    auto made = std::make_unique<Compiled>();
    for (const MotionLayer& definition : controller->Layers) {
        // Adding another layer may move the earlier ones and end this reference, so each layer is
        // filled before the next is added.
        Compiled::Layer& layer = made->layers.emplace_back();
        // The first layer plays at full weight whatever its definition says.
        layer.weight = made->layers.size() == 1 ? 1 : definition.Weight;
        binder.Layer(definition, layer);
    }
    compiled = std::move(made);
}

// Puts the parameter types on one scale, so conditions and blends can use any of them. A set flag
// counts as 1 and therefore passes a test such as `> 0.5`.
float MotionAnimator::Compiled::Number(const Parameter& parameter) {
    switch (parameter.type) {
        case MotionParameterType::Float: return parameter.number;
        case MotionParameterType::Int: return static_cast<float>(parameter.integer);
        case MotionParameterType::Bool:
        case MotionParameterType::Trigger: return parameter.flag ? 1 : 0;
    }
    return 0;
}

// Appends without clearing, so nested trees add to the same list; LeavesOf clears it before the
// outermost call. Weights multiply on the way down: a clip with half of a tree that itself has
// half ends at 0.25.
void MotionAnimator::Compiled::Gather(const Blend& blend, float weight, const std::vector<Parameter>& parameters) {
    const auto add = [&](const Blend::Child& child, float share) {
        // A child without a share adds no leaf, and one with both a tree and a clip plays the
        // tree.
        if (share <= 0) return;
        if (child.tree) return Gather(*child.tree, weight * share, parameters);
        if (child.clip) leaves.push_back({child.clip, weight * share});
    };
    const std::vector<Blend::Child>& children = blend.children;
    if (children.empty()) return;
    const float x = blend.parameter >= 0 ? Number(parameters[blend.parameter]) : 0;
    if (children.size() == 1) return add(children.front(), 1);

    if (blend.kind == MotionBlendKind::Linear) {
        // Values outside the thresholds hold the nearest end child instead of extrapolating.
        if (x <= children.front().threshold) return add(children.front(), 1);
        if (x >= children.back().threshold) return add(children.back(), 1);
        for (size_t index = 0; index + 1 < children.size(); ++index) {
            const float low = children[index].threshold, high = children[index + 1].threshold;
            if (x > high) continue;
            // With thresholds 0, 1 and 3 and x at 2, the first pair is passed over as 2 > 1, and
            // the second gives t = (2 - 1) / (3 - 1) = 0.5, half to each child.
            const float t = high > low ? (x - low) / (high - low) : 1;
            add(children[index], 1 - t);
            add(children[index + 1], t);
            return;
        }
        return;
    }

    // Gradient bands: each child's weight falls off along the line to every other child.
    const Vector2 point(x, blend.parameterY >= 0 ? Number(parameters[blend.parameterY]) : 0);
    std::array<float, PlanarChildren> shares{};
    const size_t count = std::min(children.size(), shares.size());
    float total = 0;
    // Each child starts at 1 and keeps the lowest value that another child leaves it. With
    // children at (0,0), (1,0) and (0,1) and the point at (0.25,0), the shares are 0.75, 0.25 and
    // 0.
    for (size_t i = 0; i < count; ++i) {
        float share = 1;
        for (size_t j = 0; j < count && share > 0; ++j) {
            if (i == j) continue;
            const Vector2 between = children[j].position - children[i].position;
            const float length = glm::dot(between, between);
            // Children at the same place would divide by zero; skipping the pair leaves them with
            // equal shares.
            if (length <= 0) continue;
            share = std::min(share, 1 - glm::dot(point - children[i].position, between) / length);
        }
        shares[i] = std::max(0.0f, share);
        total += shares[i];
    }
    // Dividing by a total of 0 would spoil the weights, so the nearest child plays alone.
    if (total <= 0) {
        const auto distance = [&](const Blend::Child& child) { return glm::distance(child.position, point); };
        return add(*std::ranges::min_element(children, {}, distance), 1);
    }
    for (size_t i = 0; i < count; ++i) add(children[i], shares[i] / total);
}

// A blend goes before a clip. A state with neither leaves the list empty, which means length 0 and
// no samples.
void MotionAnimator::Compiled::LeavesOf(const State& state, const std::vector<Parameter>& parameters) {
    leaves.clear();
    if (state.blend) {
        Gather(*state.blend, 1, parameters);
    } else if (state.clip) {
        leaves.push_back({state.clip, 1});
    }
}

// Call it straight after LeavesOf. A one-second clip at 0.25 and a two-second clip at 0.75 give a
// length of 1.75; a single looping clip makes the whole state loop.
std::pair<float, bool> MotionAnimator::Compiled::Measure() const {
    float length = 0;
    bool loop = false;
    for (const Leaf& leaf : leaves) {
        length += leaf.clip->Length * leaf.weight;
        loop = loop || leaf.clip->Loop;
    }
    return {length, loop};
}

// Refills `leaves` from the current state when there is an exit time. It leaves triggers set, as
// Step spends them only once a transition is taken.
bool MotionAnimator::Compiled::Holds(const Transition& transition, const Layer& layer,
                                     const std::vector<Parameter>& parameters) {
    if (transition.hasExitTime) {
        LeavesOf(layer.states[layer.current.state], parameters);
        const bool loop = Measure().second;
        const float now = layer.current.time, before = layer.current.previous, exit = transition.exitTime;
        // In a looping state an exit time below 1 comes round in each playing, and the second test
        // catches one crossed just before the wrap. With exit 0.9, before 0.85 and now 1.05, the
        // fraction 0.05 is too small, but floor(0.15) = 0 exceeds floor(-0.05) = -1. Otherwise the
        // total time counts, so 2.5 waits for two and a half playings.
        const bool reached = exit < 1 && loop
                                 ? now - std::floor(now) >= exit || std::floor(now - exit) > std::floor(before - exit)
                                 : now >= exit;
        if (!reached) return false;
    }
    return std::ranges::all_of(transition.conditions, [&](const Condition& condition) {
        const Parameter& parameter = parameters[condition.parameter];
        const float value = Number(parameter);
        switch (condition.test) {
            case Test::Set: return value != 0;
            case Test::Unset: return value == 0;
            case Test::Greater: return value > condition.threshold;
            case Test::Less: return value < condition.threshold;
            case Test::Equals: return value == condition.threshold;
            case Test::Differs: return value != condition.threshold;
        }
        return false;
    });
}

// Time moves first, so transitions are tested against the new position. While one runs, both of
// its states advance and no other can start; the step that completes it also returns without
// looking for the next.
void MotionAnimator::Compiled::Step(Layer& layer, float deltaTime, std::vector<Parameter>& parameters) {
    // Turns seconds into playings: 0.1 seconds at speed 2 in a state 4 seconds long adds 0.1 * 2 /
    // 4 = 0.05.
    const auto advance = [&](Playing& playing) {
        if (playing.state < 0) return;
        // The position before the step is what Emit needs for the stretch travelled and Holds for
        // an exit time that was crossed.
        playing.previous = playing.time;
        LeavesOf(layer.states[playing.state], parameters);
        const float length = Measure().first;
        // A state without length, such as an empty one or a single pose, counts a second as one playing.
        playing.time += deltaTime * layer.states[playing.state].definition->Speed / (length > 0 ? length : 1);
    };
    advance(layer.current);
    if (layer.transitioning) {
        advance(layer.next);
        layer.elapsed += deltaTime;
        if (layer.elapsed >= layer.duration) {
            layer.current = std::exchange(layer.next, {});
            layer.transitioning = false;
        }
        return;
    }
    if (layer.current.state < 0) return;

    // The order of the list is the priority: the first transition that holds is taken and the rest
    // are not tested.
    for (const Transition& transition : layer.transitions) {
        // A transition from any state skips its own target, or it would restart that state for as
        // long as its conditions hold. One that names its source may lead back to it.
        if (transition.from < 0 ? transition.to == layer.current.state : transition.from != layer.current.state)
            continue;
        if (!Holds(transition, layer, parameters)) continue;
        // Only the transition that is taken spends its triggers, so a trigger tested in vain stays
        // set for a later step.
        for (const Condition& condition : transition.conditions) {
            Parameter& parameter = parameters[condition.parameter];
            if (parameter.type == MotionParameterType::Trigger) parameter.flag = false;
        }
        // Time and previous time both start at the offset, so entering at 0.25 does not count as
        // having travelled a quarter of the state.
        const Playing entered{transition.to, transition.offset, transition.offset};
        if (transition.duration <= 0) {
            layer.current = entered;
        } else {
            layer.next = entered;
            layer.transitioning = true;
            layer.elapsed = 0;
            layer.duration = transition.duration;
        }
        return;
    }
}

// Appends to `samples`, so several layers and both sides of a transition can share one list, each
// with the weight that the caller gives it.
void MotionAnimator::Compiled::Emit(const Layer& layer, const Playing& playing, float weight,
                                    const std::vector<Parameter>& parameters, std::vector<Sample>& samples) {
    if (playing.state < 0 || weight <= 0) return;
    LeavesOf(layer.states[playing.state], parameters);
    for (const Leaf& leaf : leaves) {
        const MotionClip& clip = *leaf.clip;
        const float length = clip.Length;
        Sample sample{.clip = leaf.clip, .weight = weight * leaf.weight};
        // Each clip scales the state's shared time by its own length, which keeps blended clips of
        // different lengths in phase.
        if (clip.Loop && length > 0) {
            // For a clip of 2 seconds, going from 0.9 to 1.25 gives from 1.8 and to 0.5. Only
            // `wrapped` tells this apart from playing backwards.
            sample.from = Repeat(playing.previous * length, length);
            sample.to = Repeat(playing.time * length, length);
            sample.wrapped = std::floor(playing.time) > std::floor(playing.previous);
        } else {
            // Past the end both values stay at the clip's length, so the last pose holds and
            // nothing more is travelled.
            sample.from = std::clamp(playing.previous, 0.0f, 1.0f) * length;
            sample.to = std::clamp(playing.time, 0.0f, 1.0f) * length;
        }
        samples.push_back(std::move(sample));
    }
}

// Measures anew on each call, as a blend's length shifts with its parameters, and so overwrites
// `leaves`. A position without a state gives a default result.
MotionStateInfo MotionAnimator::Compiled::Info(const Layer& layer, const Playing& playing,
                                               const std::vector<Parameter>& parameters) {
    if (playing.state < 0) return {};
    const State& state = layer.states[playing.state];
    LeavesOf(state, parameters);
    const auto [length, loop] = Measure();
    return {.Name = state.definition->Name,
            .NameHash = state.hash,
            .Length = length,
            .Speed = state.definition->Speed,
            .NormalizedTime = playing.time,
            .Loop = loop};
}

// Scales each clip's share within the state by the given weight: half of a state that itself has
// half is listed as 0.25.
std::vector<MotionClipInfo> MotionAnimator::Compiled::Clips(const Layer& layer, const Playing& playing, float weight,
                                                            const std::vector<Parameter>& parameters) {
    std::vector<MotionClipInfo> clips;
    if (playing.state < 0) return clips;
    LeavesOf(layer.states[playing.state], parameters);
    for (const Leaf& leaf : leaves) clips.push_back({leaf.clip, leaf.weight * weight});
    return clips;
}

}  // namespace Praxim
