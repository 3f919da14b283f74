#include "engine/animation/MotionAnimator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/InverseKinematics.h"
#include "engine/animation/MotionGraph.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/animation/MotionSystem.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

enum class Test { Set, Unset, Greater, Less, Equals, Differs };

const char* TypeName(MotionParameterType type) {
    switch (type) {
        case MotionParameterType::Float: return "float";
        case MotionParameterType::Int: return "integer";
        case MotionParameterType::Bool: return "flag";
        case MotionParameterType::Trigger: return "trigger";
    }
    return "";
}

/// The smoothing of a damped parameter. A damping time of 0 would divide by it, so it is kept above a small one.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

}  // namespace

struct MotionAnimator::Parameter {
    std::string name;
    int hash = 0;
    MotionParameterType type = MotionParameterType::Float;
    float number = 0;
    int integer = 0;
    bool flag = false;
    float velocity = 0;
};

struct MotionAnimator::Sample {
    std::shared_ptr<MotionClip> clip;
    float from = 0;
    float to = 0;
    bool wrapped = false;
    float weight = 0;
};

/// The controller with its names resolved for this model.
struct MotionAnimator::Compiled {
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
        float duration = 0;
        float offset = 0;
    };
    struct Playing {
        int state = -1;
        float time = 0;
        float previous = 0;
    };
    struct Layer {
        const MotionLayer* definition = nullptr;
        std::vector<State> states;
        std::vector<Transition> transitions;
        float weight = 1;
        Playing current;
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
    std::vector<Leaf> leaves;

    static float Number(const Parameter& parameter);
    void Gather(const Blend& blend, float weight, const std::vector<Parameter>& parameters);
    /// Fills `leaves`.
    void LeavesOf(const State& state, const std::vector<Parameter>& parameters);
    /// The length of a state's one playing, and whether it loops, from `leaves`.
    std::pair<float, bool> Measure() const;
    bool Holds(const Transition& transition, const Layer& layer, const std::vector<Parameter>& parameters);
    void Step(Layer& layer, float deltaTime, std::vector<Parameter>& parameters);
    void Emit(const Layer& layer, const Playing& playing, float weight, const std::vector<Parameter>& parameters,
              std::vector<Sample>& samples);
    MotionStateInfo Info(const Layer& layer, const Playing& playing, const std::vector<Parameter>& parameters);
    std::vector<MotionClipInfo> Clips(const Layer& layer, const Playing& playing, float weight,
                                      const std::vector<Parameter>& parameters);
};

void MotionAnimator::Describe(TypeBuilder<MotionAnimator>& type) {
    type.Base<Component>()
        .Field("controller", &MotionAnimator::controller)
        .Field("applyRootMotion", &MotionAnimator::applyRootMotion)
        .Field("updateMode", &MotionAnimator::updateMode)
        .Field("speed", &MotionAnimator::speed)
        .Field("rootBone", &MotionAnimator::rootBone)
        .Method("SetTrigger", static_cast<void (MotionAnimator::*)(std::string_view)>(&MotionAnimator::SetTrigger))
        .Method("SetBool", static_cast<void (MotionAnimator::*)(std::string_view, bool)>(&MotionAnimator::SetBool));
}

MotionAnimator::MotionAnimator() = default;
MotionAnimator::~MotionAnimator() = default;

void MotionAnimator::SetController(std::shared_ptr<MotionController> value) {
    controller = std::move(value);
    compiled.reset();
    if (IsCreated()) Bind();
}

void MotionAnimator::OnCreated() {
    Bind();
}

void MotionAnimator::OnEnabled() {
    Engine::Current().State<MotionSystem>().Add(*this);
}

void MotionAnimator::OnDisabled() {
    Engine::Current().State<MotionSystem>().Remove(*this);
}

void MotionAnimator::OnDestroyed() {
    if (const auto bound = graph.lock()) bound->Destroy();
}

// Parameters

int MotionAnimator::FindParameter(int id) const {
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (parameters[index].hash == id) return static_cast<int>(index);
    }
    return -1;
}

MotionAnimator::Parameter* MotionAnimator::Expect(int id, MotionParameterType type, std::string_view name) {
    const int index = FindParameter(id);
    Parameter* parameter = index >= 0 ? &parameters[index] : nullptr;
    const bool fits = parameter && (parameter->type == type || (type == MotionParameterType::Bool &&
                                                                parameter->type == MotionParameterType::Trigger));
    if (fits) return parameter;
    if (warned.insert(id).second) {
        const std::string named = parameter      ? parameter->name
                                  : name.empty() ? fmt::format("#{}", id)
                                                 : std::string(name);
        Logger::Warning(parameter ? fmt::format("The animator of '{}' has no {} parameter '{}': it is a {}",
                                                Object().Name(), TypeName(type), named, TypeName(parameter->type))
                                  : fmt::format("The animator of '{}' has no parameter '{}'", Object().Name(), named),
                        this);
    }
    return nullptr;
}

float MotionAnimator::GetFloat(int id, std::string_view name) {
    const Parameter* parameter = Expect(id, MotionParameterType::Float, name);
    return parameter ? parameter->number : 0;
}

void MotionAnimator::SetFloat(int id, float value, std::string_view name) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Float, name)) {
        parameter->number = value;
        parameter->velocity = 0;
    }
}

void MotionAnimator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int id = MotionHash(name);
    if (Parameter* parameter = Expect(id, MotionParameterType::Float, name)) {
        parameter->number = SmoothDamp(parameter->number, value, parameter->velocity, dampTime, deltaTime);
    }
}

void MotionAnimator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Float, {})) {
        parameter->number = SmoothDamp(parameter->number, value, parameter->velocity, dampTime, deltaTime);
    }
}

int MotionAnimator::GetInteger(std::string_view name) {
    const Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Int, name);
    return parameter ? parameter->integer : 0;
}

int MotionAnimator::GetInteger(int id) {
    const Parameter* parameter = Expect(id, MotionParameterType::Int, {});
    return parameter ? parameter->integer : 0;
}

void MotionAnimator::SetInteger(std::string_view name, int value) {
    if (Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Int, name)) parameter->integer = value;
}

void MotionAnimator::SetInteger(int id, int value) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Int, {})) parameter->integer = value;
}

bool MotionAnimator::GetBool(std::string_view name) {
    const Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Bool, name);
    return parameter && parameter->flag;
}

bool MotionAnimator::GetBool(int id) {
    const Parameter* parameter = Expect(id, MotionParameterType::Bool, {});
    return parameter && parameter->flag;
}

void MotionAnimator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Bool, name)) parameter->flag = value;
}

void MotionAnimator::SetBool(int id, bool value) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Bool, {})) parameter->flag = value;
}

void MotionAnimator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Trigger, name)) parameter->flag = true;
}

void MotionAnimator::SetTrigger(int id) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Trigger, {})) parameter->flag = true;
}

void MotionAnimator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Trigger, name)) parameter->flag = false;
}

void MotionAnimator::ResetTrigger(int id) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Trigger, {})) parameter->flag = false;
}

// Binding

namespace {

struct Binder {
    const MotionController& controller;
    MotionAnimator& animator;
    const IMotionClipSource* library;
    const std::function<int(std::string_view)>& parameterOf;
    std::unordered_set<std::string> reported;

    void Fault(const std::string& text) {
        if (reported.insert(text).second) {
            Logger::Error(
                fmt::format("The motion controller '{}' of '{}' {}", controller.Name, animator.Object().Name(), text),
                &animator);
        }
    }

    std::shared_ptr<MotionClip> Clip(const std::string& name, const std::string& where) {
        if (name.empty()) return nullptr;
        std::shared_ptr<MotionClip> clip = library ? library->Find(name) : nullptr;
        if (!clip) Fault(fmt::format("names the clip '{}' in {}, which the model does not have", name, where));
        return clip;
    }

    int Parameter(const std::string& name, const std::string& where) {
        const int index = parameterOf(name);
        if (index < 0) Fault(fmt::format("names the parameter '{}' in {}, which it does not declare", name, where));
        return index;
    }
};

}  // namespace

void MotionAnimator::Bind() {
    compiled.reset();
    if (!controller) return;
    auto made = std::make_unique<Compiled>();

    std::vector<Parameter> declared;
    for (const MotionParameter& definition : controller->Parameters) {
        Parameter parameter{.name = definition.Name, .hash = MotionHash(definition.Name), .type = definition.Type};
        parameter.number = definition.Default;
        parameter.integer = static_cast<int>(definition.Default);
        parameter.flag = definition.Default != 0;
        // What was set before the controller came stays.
        if (const int kept = FindParameter(parameter.hash); kept >= 0 && parameters[kept].type == parameter.type) {
            parameter = parameters[kept];
        }
        declared.push_back(std::move(parameter));
    }
    parameters = std::move(declared);

    const std::function<int(std::string_view)> parameterOf = [this](std::string_view name) {
        return FindParameter(MotionHash(name));
    };
    const Ref<IMotionClipSource> library = GetComponentInParent<IMotionClipSource>(Inactive::Include);
    Binder binder{*controller, *this, library.Get(), parameterOf, {}};

    const std::function<std::unique_ptr<Compiled::Blend>(const MotionBlendTree&, const std::string&)> blendOf =
        [&](const MotionBlendTree& tree, const std::string& where) {
            auto blend = std::make_unique<Compiled::Blend>();
            blend->kind = tree.Kind;
            blend->parameter = binder.Parameter(tree.Parameter, where);
            if (tree.Kind == MotionBlendKind::Planar) blend->parameterY = binder.Parameter(tree.ParameterY, where);
            for (const MotionBlendChild& child : tree.Children) {
                blend->children.push_back({.clip = binder.Clip(child.Clip, where),
                                           .tree = child.Tree ? blendOf(*child.Tree, where) : nullptr,
                                           .threshold = child.Threshold,
                                           .position = child.Position});
            }
            std::ranges::stable_sort(blend->children, {}, &Compiled::Blend::Child::threshold);
            return blend;
        };

    for (const MotionLayer& definition : controller->Layers) {
        Compiled::Layer& layer = made->layers.emplace_back();
        layer.definition = &definition;
        layer.weight = made->layers.size() == 1 ? 1 : definition.Weight;
        for (const MotionState& state : definition.States) {
            const std::string where = fmt::format("the state '{}'", state.Name);
            layer.states.push_back({.definition = &state,
                                    .hash = MotionHash(state.Name),
                                    .clip = binder.Clip(state.Clip, where),
                                    .blend = state.Blend ? blendOf(*state.Blend, where) : nullptr});
        }
        const auto stateOf = [&](const std::string& name) {
            const auto found = std::ranges::find(definition.States, name, &MotionState::Name);
            return found == definition.States.end() ? -1 : static_cast<int>(found - definition.States.begin());
        };
        for (const MotionTransition& transition : definition.Transitions) {
            const std::string where =
                fmt::format("the transition from '{}' to '{}'", transition.From.empty() ? "any state" : transition.From,
                            transition.To);
            Compiled::Transition made{.from = transition.From.empty() ? -1 : stateOf(transition.From),
                                      .to = stateOf(transition.To),
                                      .hasExitTime = transition.HasExitTime,
                                      .exitTime = transition.ExitTime,
                                      .duration = std::max(0.0f, transition.Duration),
                                      .offset = transition.Offset};
            bool sound = made.to >= 0 && (transition.From.empty() || made.from >= 0);
            if (!sound) binder.Fault(fmt::format("has {}, a state it does not have", where));
            for (const std::string_view term : Strings::Split(transition.When, ',')) {
                const std::string text(Strings::Trim(term));
                if (text.empty()) continue;
                Compiled::Condition condition;
                const size_t op = text.find_first_of("<>=!", 1);
                std::string name = text;
                if (text.front() == '!') {
                    condition.test = Test::Unset;
                    name = std::string(Strings::Trim(std::string_view(text).substr(1)));
                } else if (op != std::string::npos) {
                    name = std::string(Strings::Trim(std::string_view(text).substr(0, op)));
                    const size_t width = text.compare(op, 2, "==") == 0 || text.compare(op, 2, "!=") == 0 ? 2 : 1;
                    const std::string symbol = text.substr(op, width);
                    condition.test = symbol == ">"    ? Test::Greater
                                     : symbol == "<"  ? Test::Less
                                     : symbol == "==" ? Test::Equals
                                                      : Test::Differs;
                    const std::optional<float> number =
                        Strings::ParseNumber<float>(Strings::Trim(std::string_view(text).substr(op + width)));
                    if (number) condition.threshold = *number;
                    if (symbol == "=" || !number) {
                        binder.Fault(fmt::format("cannot read the condition '{}' in {}", text, where));
                        sound = false;
                        continue;
                    }
                }
                condition.parameter = binder.Parameter(name, where);
                if (condition.parameter < 0) sound = false;
                made.conditions.push_back(condition);
            }
            if (made.conditions.empty() && !made.hasExitTime) {
                binder.Fault(fmt::format("has {} with neither a condition nor an exit time", where));
                sound = false;
            }
            if (sound) layer.transitions.push_back(std::move(made));
        }
        // Transitions from any state come first, as they may interrupt whatever plays.
        std::ranges::stable_partition(layer.transitions,
                                      [](const Compiled::Transition& made) { return made.from < 0; });
        const int initial = definition.DefaultState.empty() ? 0 : stateOf(definition.DefaultState);
        if (initial < 0)
            binder.Fault(fmt::format("starts the layer '{}' in '{}', a state it does not have", definition.Name,
                                     definition.DefaultState));
        layer.current.state = layer.states.empty() ? -1 : std::max(0, initial);
    }
    compiled = std::move(made);
}

// The machine

float MotionAnimator::Compiled::Number(const Parameter& parameter) {
    switch (parameter.type) {
        case MotionParameterType::Float: return parameter.number;
        case MotionParameterType::Int: return static_cast<float>(parameter.integer);
        case MotionParameterType::Bool:
        case MotionParameterType::Trigger: return parameter.flag ? 1 : 0;
    }
    return 0;
}

void MotionAnimator::Compiled::Gather(const Blend& blend, float weight, const std::vector<Parameter>& parameters) {
    const auto add = [&](const Blend::Child& child, float share) {
        if (share <= 0) return;
        if (child.tree) return Gather(*child.tree, weight * share, parameters);
        if (child.clip) leaves.push_back({child.clip, weight * share});
    };
    const std::vector<Blend::Child>& children = blend.children;
    if (children.empty()) return;
    const float x = blend.parameter >= 0 ? Number(parameters[blend.parameter]) : 0;
    if (children.size() == 1) return add(children.front(), 1);

    if (blend.kind == MotionBlendKind::Linear) {
        if (x <= children.front().threshold) return add(children.front(), 1);
        if (x >= children.back().threshold) return add(children.back(), 1);
        for (size_t index = 0; index + 1 < children.size(); ++index) {
            const float low = children[index].threshold, high = children[index + 1].threshold;
            if (x > high) continue;
            const float t = high > low ? (x - low) / (high - low) : 1;
            add(children[index], 1 - t);
            add(children[index + 1], t);
            return;
        }
        return;
    }

    // Gradient bands: each child's weight falls off along the line to every other child.
    const Vector2 point(x, blend.parameterY >= 0 ? Number(parameters[blend.parameterY]) : 0);
    std::array<float, 32> shares{};
    const size_t count = std::min(children.size(), shares.size());
    float total = 0;
    for (size_t i = 0; i < count; ++i) {
        float share = 1;
        for (size_t j = 0; j < count && share > 0; ++j) {
            if (i == j) continue;
            const Vector2 between = children[j].position - children[i].position;
            const float length = glm::dot(between, between);
            if (length <= 0) continue;
            share = std::min(share, 1 - glm::dot(point - children[i].position, between) / length);
        }
        shares[i] = std::max(0.0f, share);
        total += shares[i];
    }
    if (total <= 0) {
        const auto distance = [&](const Blend::Child& child) { return glm::distance(child.position, point); };
        return add(*std::ranges::min_element(children, {}, distance), 1);
    }
    for (size_t i = 0; i < count; ++i) add(children[i], shares[i] / total);
}

void MotionAnimator::Compiled::LeavesOf(const State& state, const std::vector<Parameter>& parameters) {
    leaves.clear();
    if (state.blend) {
        Gather(*state.blend, 1, parameters);
    } else if (state.clip) {
        leaves.push_back({state.clip, 1});
    }
}

std::pair<float, bool> MotionAnimator::Compiled::Measure() const {
    float length = 0;
    bool loop = false;
    for (const Leaf& leaf : leaves) {
        length += leaf.clip->Length * leaf.weight;
        loop = loop || leaf.clip->Loop;
    }
    return {length, loop};
}

bool MotionAnimator::Compiled::Holds(const Transition& transition, const Layer& layer,
                                     const std::vector<Parameter>& parameters) {
    if (transition.hasExitTime) {
        LeavesOf(layer.states[layer.current.state], parameters);
        const bool loop = Measure().second;
        const float now = layer.current.time, before = layer.current.previous, exit = transition.exitTime;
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

void MotionAnimator::Compiled::Step(Layer& layer, float deltaTime, std::vector<Parameter>& parameters) {
    const auto advance = [&](Playing& playing) {
        if (playing.state < 0) return;
        playing.previous = playing.time;
        LeavesOf(layer.states[playing.state], parameters);
        const float length = Measure().first;
        if (length > 0) playing.time += deltaTime * layer.states[playing.state].definition->Speed / length;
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

    for (const Transition& transition : layer.transitions) {
        if (transition.from < 0 ? transition.to == layer.current.state : transition.from != layer.current.state)
            continue;
        if (!Holds(transition, layer, parameters)) continue;
        for (const Condition& condition : transition.conditions) {
            Parameter& parameter = parameters[condition.parameter];
            if (parameter.type == MotionParameterType::Trigger) parameter.flag = false;
        }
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

void MotionAnimator::Compiled::Emit(const Layer& layer, const Playing& playing, float weight,
                                    const std::vector<Parameter>& parameters, std::vector<Sample>& samples) {
    if (playing.state < 0 || weight <= 0) return;
    LeavesOf(layer.states[playing.state], parameters);
    for (const Leaf& leaf : leaves) {
        const MotionClip& clip = *leaf.clip;
        const float length = clip.Length;
        Sample sample{.clip = leaf.clip, .weight = weight * leaf.weight};
        if (clip.Loop && length > 0) {
            sample.from = Repeat(playing.previous * length, length);
            sample.to = Repeat(playing.time * length, length);
            sample.wrapped = std::floor(playing.time) > std::floor(playing.previous);
        } else {
            sample.from = std::clamp(playing.previous, 0.0f, 1.0f) * length;
            sample.to = std::clamp(playing.time, 0.0f, 1.0f) * length;
        }
        samples.push_back(std::move(sample));
    }
}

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

std::vector<MotionClipInfo> MotionAnimator::Compiled::Clips(const Layer& layer, const Playing& playing, float weight,
                                                            const std::vector<Parameter>& parameters) {
    std::vector<MotionClipInfo> clips;
    if (playing.state < 0) return clips;
    LeavesOf(layer.states[playing.state], parameters);
    for (const Leaf& leaf : leaves) clips.push_back({leaf.clip, leaf.weight * weight});
    return clips;
}

// State information

int MotionAnimator::LayerCount() const {
    return compiled ? static_cast<int>(compiled->layers.size()) : 0;
}

int MotionAnimator::LayerIndex(std::string_view name) const {
    for (int index = 0; index < LayerCount(); ++index) {
        if (compiled->layers[index].definition->Name == name) return index;
    }
    return -1;
}

float MotionAnimator::LayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? compiled->layers[layer].weight : 0;
}

void MotionAnimator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < LayerCount()) compiled->layers[layer].weight = Clamp01(weight);
}

MotionStateInfo MotionAnimator::CurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return compiled->Info(compiled->layers[layer], compiled->layers[layer].current, parameters);
}

MotionStateInfo MotionAnimator::NextStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return compiled->Info(compiled->layers[layer], compiled->layers[layer].next, parameters);
}

bool MotionAnimator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && compiled->layers[layer].transitioning;
}

std::vector<MotionClipInfo> MotionAnimator::CurrentClipInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Compiled::Layer& playing = compiled->layers[layer];
    const float fade = playing.transitioning && playing.duration > 0 ? Clamp01(playing.elapsed / playing.duration) : 0;
    return compiled->Clips(playing, playing.current, 1 - fade, parameters);
}

std::vector<MotionClipInfo> MotionAnimator::NextClipInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Compiled::Layer& playing = compiled->layers[layer];
    const float fade = playing.transitioning && playing.duration > 0 ? Clamp01(playing.elapsed / playing.duration) : 0;
    return compiled->Clips(playing, playing.next, fade, parameters);
}

std::shared_ptr<MotionClip> MotionAnimator::MostWeightedClip(int layer) const {
    std::vector<MotionClipInfo> clips = CurrentClipInfo(layer);
    for (MotionClipInfo& next : NextClipInfo(layer)) clips.push_back(std::move(next));
    const auto heaviest =
        std::ranges::max_element(clips, [](const auto& a, const auto& b) { return a.Weight < b.Weight; });
    return heaviest == clips.end() ? nullptr : heaviest->Clip;
}

// Evaluation

Ref<Transform> MotionAnimator::BoneTransform(HumanBone bone) {
    if (!bonesFound) {
        bonesFound = true;
        const Quaternion facing = GetTransform().Rotation();
        const std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
            for (const auto& child : object.ChildList()) {
                if (const std::optional<HumanBone> found = FindHumanBone(child->Name())) {
                    const auto index = static_cast<size_t>(*found);
                    if (!bones[index]) {
                        bones[index] = Ref<Transform>(child->GetTransform());
                        forwards[index] = glm::inverse(child->GetTransform().Rotation()) * (facing * Vector3(0, 0, 1));
                    }
                }
                visit(*child);
            }
        };
        visit(Object());
    }
    return bones[static_cast<size_t>(bone)];
}

void MotionAnimator::FindHandlers() {
    const uint64_t revision = Object().StructureRevision();
    if (revision == handlersRevision) return;
    handlersRevision = revision;
    moveHandlers.clear();
    ikHandlers.clear();
    for (const auto& component : Object().ComponentList()) {
        if (dynamic_cast<IAnimatorMove*>(component.get())) moveHandlers.emplace_back(component.get());
        if (dynamic_cast<IAnimatorIK*>(component.get())) ikHandlers.emplace_back(component.get());
    }
}

void MotionAnimator::Attach(const std::shared_ptr<MotionGraph>& driving) {
    if (const auto previous = graph.lock(); previous && previous != driving) previous->source = nullptr;
    graph = driving;
}

void MotionAnimator::Evaluate(float deltaTime) {
    // The goals of the last evaluation bent bones that clips may not move; they start again from their pose.
    for (const auto& [bone, rotation] : std::exchange(bent, {})) {
        if (Transform* transform = bone.Get()) transform->SetLocalRotation(rotation);
    }
    if (!pose) {
        BoneTransform(HumanBone::Hips);
        pose = std::make_unique<MotionPose>(Object(), rootBone);
    }
    FindHandlers();
    const float step = deltaTime * speed;
    const bool holdRoot = applyRootMotion || !moveHandlers.empty();

    std::shared_ptr<MotionGraph> driving = graph.lock();
    if (driving && (!driving->IsValid() || driving->animator.Get() != this || !driving->source)) {
        graph.reset();
        driving = nullptr;
    }
    float own = 1;
    std::vector<MotionClipInfo> graphClips;
    std::vector<const MotionClipNode*> graphNodes;
    if (driving) {
        const float graphStep = driving->timeMode == MotionTimeMode::GameTime           ? Time::DeltaTime()
                                : driving->timeMode == MotionTimeMode::UnscaledGameTime ? Time::UnscaledDeltaTime()
                                                                                        : 0;
        driving->Advance(graphStep);
        own = 0;
        driving->Collect(graphClips, graphNodes, own);
    }

    deltaPosition = Vector3(0);
    deltaRotation = Quaternion(1, 0, 0, 0);
    const int layers = std::max(LayerCount(), driving ? 1 : 0);
    for (int index = 0; index < layers; ++index) {
        samples.clear();
        pose->BeginLayer();
        static const std::vector<std::string> everything;
        const std::vector<std::string>* mask = &everything;
        float weight = 1;
        if (index < LayerCount()) {
            Compiled::Layer& layer = compiled->layers[index];
            compiled->Step(layer, step, parameters);
            const float fade = layer.transitioning && layer.duration > 0 ? Clamp01(layer.elapsed / layer.duration) : 0;
            const float share = index == 0 ? own : 1;
            compiled->Emit(layer, layer.current, (1 - fade) * share, parameters, samples);
            if (layer.transitioning) compiled->Emit(layer, layer.next, fade * share, parameters, samples);
            mask = &layer.definition->Mask;
            weight = layer.weight;
        }
        if (index == 0) {
            for (size_t clip = 0; clip < graphClips.size(); ++clip) {
                const MotionClipNode& node = *graphNodes[clip];
                const float length = node.Clip()->Length;
                Sample sample{.clip = graphClips[clip].Clip, .weight = graphClips[clip].Weight};
                const auto to = static_cast<float>(node.Time()), from = static_cast<float>(node.previousTime);
                if (node.Clip()->Loop && length > 0) {
                    sample.from = Repeat(from, length);
                    sample.to = Repeat(to, length);
                    sample.wrapped = std::floor(to / length) > std::floor(from / length);
                } else {
                    sample.from = std::clamp(from, 0.0f, length);
                    sample.to = std::clamp(to, 0.0f, length);
                }
                samples.push_back(std::move(sample));
            }
            ApplyTravel(samples);
        }
        for (const Sample& sample : samples) pose->Add(sample.clip, sample.to, sample.weight, holdRoot);
        pose->EndLayer(index, weight, *mask);
    }
    pose->Apply();

    if (!moveHandlers.empty()) {
        for (const Ref<Component>& handler : moveHandlers) {
            if (handler && handler->IsActiveAndEnabled()) {
                Guarded([&] { dynamic_cast<IAnimatorMove&>(*handler).OnAnimatorMove(); }, handler.Get());
            }
        }
    } else if (applyRootMotion) {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + deltaPosition);
        transform.SetRotation(transform.Rotation() * deltaRotation);
    }

    for (int index = 0; index < LayerCount(); ++index) {
        if (!compiled->layers[index].definition->IkPass) continue;
        for (const Ref<Component>& handler : ikHandlers) {
            if (handler && handler->IsActiveAndEnabled()) {
                Guarded([&] { dynamic_cast<IAnimatorIK&>(*handler).OnAnimatorIK(index); }, handler.Get());
            }
        }
    }
    SolveIK();
}

void MotionAnimator::ApplyTravel(const std::vector<Sample>& layerSamples) {
    RootTravel travel;
    for (const Sample& sample : layerSamples) {
        const RootTravel part = pose->Travel(sample.clip, sample.from, sample.to, sample.wrapped);
        travel.Position += part.Position * sample.weight;
        travel.YawDegrees += part.YawDegrees * sample.weight;
    }
    deltaPosition = GetTransform().TransformVector(travel.Position);
    deltaRotation = glm::angleAxis(glm::radians(travel.YawDegrees), Vector3(0, 1, 0));
}

void MotionAnimator::SetLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
    lookAt.weight = Clamp01(weight);
    lookAt.body = Clamp01(body);
    lookAt.head = Clamp01(head);
    lookAt.eyes = Clamp01(eyes);
    lookAt.clamp = Clamp01(clamp);
}

void MotionAnimator::SolveIK() {
    const auto bone = [&](HumanBone which) {
        Transform* found = BoneTransform(which).Get();
        if (found &&
            std::ranges::find(bent, found, [](const auto& entry) { return entry.first.Get(); }) == bent.end()) {
            bent.emplace_back(*found, found->LocalRotation());
        }
        return found;
    };
    const auto forward = [&](HumanBone which) { return forwards[static_cast<size_t>(which)]; };

    if (lookAt.weight > 0) {
        const float limit = (1 - lookAt.clamp) * 180;
        Transform* head = bone(HumanBone::Head);
        Transform* leftEye = bone(HumanBone::LeftEye);
        Transform* rightEye = bone(HumanBone::RightEye);
        const auto eyePoint = [&] {
            if (leftEye && rightEye) return (leftEye->Position() + rightEye->Position()) * 0.5f;
            return head->Position();
        };
        const Vector3 animated = head ? head->Rotation() * forward(HumanBone::Head) : Vector3(0);
        // The clamp limits the whole turn away from where the animation looks.
        const auto aim = [&] {
            const Vector3 wanted = lookAt.position - eyePoint();
            return TurnTowards(animated, wanted, 1, limit) * animated * glm::length(wanted);
        };
        const auto turn = [&](Transform* moved, float share) {
            if (!moved || share <= 0) return;
            const Vector3 looking = head->Rotation() * forward(HumanBone::Head);
            moved->SetRotation(TurnTowards(looking, aim(), share) * moved->Rotation());
        };
        if (head) {
            std::array<Transform*, 3> body{};
            size_t count = 0;
            if (lookAt.body > 0) {
                for (const HumanBone which : {HumanBone::Spine, HumanBone::Chest, HumanBone::UpperChest}) {
                    if (Transform* found = bone(which)) body[count++] = found;
                }
            }
            // Each bone of the body takes its share of what is left of the body's turn.
            for (size_t index = 0; index < count; ++index) {
                turn(body[index], lookAt.weight * lookAt.body / static_cast<float>(count - index));
            }
            // The neck takes half the head's turn, and the head what is left of it.
            const float share = lookAt.weight * lookAt.head;
            if (Transform* neck = bone(HumanBone::Neck); neck && share < 1) {
                turn(neck, share / 2);
                turn(head, share / 2 / (1 - share / 2));
            } else {
                turn(head, share);
                // Turning the head moves the eyes that it looks from; a second turn takes up the difference.
                if (share >= 1) turn(head, 1);
            }
        }
        for (const HumanBone which : {HumanBone::LeftEye, HumanBone::RightEye}) {
            Transform* eye = bone(which);
            if (!eye || lookAt.eyes <= 0) continue;
            const Vector3 looking = eye->Rotation() * forward(which);
            eye->SetRotation(
                TurnTowards(looking, lookAt.position - eye->Position(), lookAt.weight * lookAt.eyes, limit) *
                eye->Rotation());
        }
    }

    constexpr std::array<std::array<HumanBone, 3>, 2> arms{
        {{HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
         {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}}};
    for (size_t side = 0; side < arms.size(); ++side) {
        const LimbGoal& goal = limbs[side];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* upper = bone(arms[side][0]);
        Transform* lower = bone(arms[side][1]);
        Transform* hand = bone(arms[side][2]);
        if (!upper || !lower || !hand) continue;
        if (goal.positionWeight > 0) {
            const Vector3 target = LerpUnclamped(hand->Position(), goal.position, goal.positionWeight);
            BendToReach(*upper, *lower, *hand, target, GetTransform().Rotation() * Vector3(0, -1, -1));
        }
        if (goal.rotationWeight > 0) {
            hand->SetRotation(glm::slerp(hand->Rotation(), goal.rotation, goal.rotationWeight));
        }
    }

    lookAt.weight = 0;
    for (LimbGoal& goal : limbs) goal.positionWeight = goal.rotationWeight = 0;
}

}  // namespace Praxim
