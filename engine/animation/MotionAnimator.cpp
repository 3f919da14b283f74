/*
 * Poses a skeleton from a motion controller, an attached MotionGraph or a blend of both. Evaluate
 * does the work of a frame: it undoes the last IK, advances graph and layers, gathers weighted
 * clip samples, blends them into the pose layer by layer and applies it, then deals with root
 * motion and finally with IK. The Set methods change `parameters`, which the compiled controller
 * is given when it steps its layers and emits samples. The state queries read the compiled layers
 * as the last evaluation left them.
 */
#include "engine/animation/MotionAnimator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/MotionGraph.h"
#include "engine/animation/MotionMachine.h"
#include "engine/animation/MotionSystem.h"
#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

const char* TypeName(MotionParameterType type) {
    switch (type) {
        case MotionParameterType::Float: return "float";
        case MotionParameterType::Int: return "integer";
        case MotionParameterType::Bool: return "flag";
        case MotionParameterType::Trigger: return "trigger";
    }
    return "";
}

}  // namespace

// SetTrigger and SetBool are overloaded for names and for hashed ids; the casts pick the versions
// that take a name.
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
    // Drops the layers of the former controller at once. An animator that is not yet created has
    // none until OnCreated binds the new one.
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
    // The graph is held weakly, so one that is already gone needs nothing here.
    if (const auto bound = graph.lock()) bound->Destroy();
}

// Parameters

int MotionAnimator::FindParameter(int id) const {
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (parameters[index].hash == id) return static_cast<int>(index);
    }
    return -1;
}

// The common gate of the getters and setters: gives the parameter if its type fits, or null after
// a warning, on which getters return 0 or false and setters do nothing. A trigger passes for a
// flag, so GetBool and SetBool work on triggers, but SetTrigger does not accept a flag.
MotionAnimator::Parameter* MotionAnimator::Expect(int id, MotionParameterType type, std::string_view name) {
    const int index = FindParameter(id);
    Parameter* parameter = index >= 0 ? &parameters[index] : nullptr;
    const bool fits = parameter && (parameter->type == type || (type == MotionParameterType::Bool &&
                                                                parameter->type == MotionParameterType::Trigger));
    if (fits) return parameter;
    // The insertion succeeds once per id, so a mistake repeated in every frame is logged a single
    // time.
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

bool MotionAnimator::Finite(int id, float value, std::string_view name) {
    if (std::isfinite(value)) return true;
    // Once for each parameter: a value that is not a number would spread through every blend that reads it.
    if (warned.insert(~id).second) {
        Logger::Warning(fmt::format("The animator of '{}' was given {} for '{}', and keeps the value it had",
                                    Object().Name(), value, name.empty() ? fmt::format("#{}", id) : std::string(name)),
                        this);
    }
    return false;
}

float MotionAnimator::GetFloat(int id, std::string_view name) {
    const Parameter* parameter = Expect(id, MotionParameterType::Float, name);
    return parameter ? parameter->number : 0;
}

void MotionAnimator::SetFloat(int id, float value, std::string_view name) {
    if (!Finite(id, value, name)) return;
    if (Parameter* parameter = Expect(id, MotionParameterType::Float, name)) {
        parameter->number = value;
        // A direct set ends any damping; a leftover velocity would push the next damped call off
        // its course.
        parameter->velocity = 0;
    }
}

// Goes part of the way to the value with each call and keeps the speed in the parameter, so it has
// to be called repeatedly. The time step is checked as well, because a bad one would spoil the
// stored number and velocity for later calls.
void MotionAnimator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int id = MotionHash(name);
    if (!Finite(id, value, name) || !Finite(id, deltaTime, name)) return;
    if (Parameter* parameter = Expect(id, MotionParameterType::Float, name)) {
        parameter->number = SmoothDamp(parameter->number, value, parameter->velocity, dampTime, deltaTime);
    }
}

void MotionAnimator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (!Finite(id, value, {}) || !Finite(id, deltaTime, {})) return;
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
    // Raises the flag that triggers and flags share; SetBool with false takes a trigger back.
    if (Parameter* parameter = Expect(MotionHash(name), MotionParameterType::Trigger, name)) parameter->flag = true;
}

void MotionAnimator::SetTrigger(int id) {
    if (Parameter* parameter = Expect(id, MotionParameterType::Trigger, {})) parameter->flag = true;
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

void MotionAnimator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is the base and keeps its weight; a request for it or for an index out of range is
    // ignored.
    if (layer > 0 && layer < LayerCount()) compiled->layers[layer].weight = Clamp01(weight);
}

MotionStateInfo MotionAnimator::CurrentStateInfo(int layer) const {
    // Also covers an animator without a controller: LayerCount is then 0, so `compiled` is not
    // touched.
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
    // The progress of the transition: 0.1 of 0.4 seconds gives 0.25, so the current state's clips
    // weigh 0.75 and the next state's 0.25. Outside a transition, or with no duration to divide
    // by, it is 0.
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
    // The current state's clips come first and max_element returns the first of equals, so a tie
    // goes to the current state.
    const auto heaviest =
        std::ranges::max_element(clips, [](const auto& a, const auto& b) { return a.Weight < b.Weight; });
    return heaviest == clips.end() ? nullptr : heaviest->Clip;
}

// Evaluation

Ref<Transform> MotionAnimator::BoneTransform(HumanBone bone) {
    // The search runs once, at the first request, and its result is kept, so the bones must be in
    // the hierarchy by then.
    if (!bonesFound) {
        bonesFound = true;
        const Quaternion facing = GetTransform().Rotation();
        const std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
            for (const auto& child : object.ChildList()) {
                if (const std::optional<HumanBone> found = FindHumanBone(child->Name())) {
                    const auto index = static_cast<size_t>(*found);
                    // The first object of a name wins, parents before children; a later duplicate
                    // is passed over.
                    if (!bones[index]) {
                        bones[index] = Ref<Transform>(child->GetTransform());
                        // Stores the figure's forward direction in the bone's own axes. SolveIK
                        // multiplies it by the bone's rotation to learn where the bone faces,
                        // however its axes were laid out.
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
    // The components are searched again only when the revision has changed, which spares the casts
    // in other frames.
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
    // One graph drives the animator at a time. The replaced one loses its source, while attaching
    // the same graph again leaves its source alone.
    if (const auto previous = graph.lock(); previous && previous != driving) previous->source = nullptr;
    graph = driving;
}

void MotionAnimator::Evaluate(float deltaTime) {
    // The goals of the last evaluation bent bones that clips may not move; they start again from their pose.
    for (const auto& [bone, rotation] : std::exchange(bent, {})) {
        if (Transform* transform = bone.Get()) transform->SetLocalRotation(rotation);
    }
    if (!pose) {
        // Called for its search, not its result: the forward directions must be taken before the
        // pose first moves the bones.
        BoneTransform(HumanBone::Hips);
        pose = std::make_unique<MotionPose>(Object(), rootBone);
    }
    FindHandlers();
    const float step = deltaTime * speed;
    // Root travel goes to the object or to the move handlers, so the pose is asked to hold the
    // root rather than show the same travel again.
    const bool holdRoot = applyRootMotion || !moveHandlers.empty();

    std::shared_ptr<MotionGraph> driving = graph.lock();
    // A graph that was destroyed, given to another animator or left without a source is forgotten,
    // and the controller has layer 0 to itself again.
    if (driving && (!driving->IsValid() || driving->animator.Get() != this || !driving->source)) {
        graph.reset();
        driving = nullptr;
    }
    // The controller's share of layer 0. Without a graph it is the whole.
    float own = 1;
    graphClips.clear();
    graphNodes.clear();
    if (driving) {
        // The graph follows its own time mode and not the animator's `speed`; in a mode other than
        // these two it does not advance here.
        const float graphStep = driving->timeMode == MotionTimeMode::GameTime           ? Time::DeltaTime()
                                : driving->timeMode == MotionTimeMode::UnscaledGameTime ? Time::UnscaledDeltaTime()
                                                                                        : 0;
        driving->Advance(graphStep);
        own = 0;
        driving->Collect(graphClips, graphNodes, own);
    }

    deltaPosition = Vector3(0);
    deltaRotation = Quaternion(1, 0, 0, 0);
    // A graph without a controller still needs one layer to play in.
    const int layers = std::max(LayerCount(), driving ? 1 : 0);
    for (int index = 0; index < layers; ++index) {
        samples.clear();
        pose->BeginLayer();
        static const std::vector<std::string> everything;
        const std::vector<std::string>* mask = &everything;
        float weight = 1;
        if (index < LayerCount()) {
            Compiled::Layer& layer = compiled->layers[index];
            // Must come before the fade and the samples, which read the state and transition that
            // this step leaves.
            compiled->Step(layer, step, parameters);
            const float fade = layer.transitioning && layer.duration > 0 ? Clamp01(layer.elapsed / layer.duration) : 0;
            const float share = index == 0 ? own : 1;
            // With a fade of 0.25 and a share of 0.5, the current state gets 0.375 and the next
            // 0.125. Layers above the first do not give way to a graph, so their share is 1.
            compiled->Emit(layer, layer.current, (1 - fade) * share, parameters, samples);
            if (layer.transitioning) compiled->Emit(layer, layer.next, fade * share, parameters, samples);
            mask = &layer.definition->Mask;
            weight = layer.weight;
        }
        if (index == 0) {
            for (size_t clip = 0; clip < graphClips.size(); ++clip) {
                // The two lists run in parallel: a node and its clip have the same index.
                const MotionClipNode& node = *graphNodes[clip];
                const float length = node.Clip()->Length;
                Sample sample{.clip = graphClips[clip].Clip, .weight = graphClips[clip].Weight};
                const auto to = static_cast<float>(node.Time()), from = static_cast<float>(node.previousTime);
                if (node.Clip()->Loop && length > 0) {
                    sample.from = Repeat(from, length);
                    sample.to = Repeat(to, length);
                    // For a length of 2, a step from 1.75 to 2.25 becomes 1.75 to 0.25 with
                    // `wrapped` set; without that mark it would look like a step backwards.
                    sample.wrapped = std::floor(to / length) > std::floor(from / length);
                } else {
                    sample.from = std::clamp(from, 0.0f, length);
                    sample.to = std::clamp(to, 0.0f, length);
                }
                samples.push_back(std::move(sample));
            }
            // Root travel comes from layer 0 alone, after both the controller's and the graph's
            // samples are in.
            ApplyTravel(samples);
        }
        for (const Sample& sample : samples) pose->Add(sample.clip, sample.to, sample.weight, holdRoot);
        pose->EndLayer(index, weight, *mask);
    }
    pose->Apply();

    if (!moveHandlers.empty()) {
        // Where there are move handlers, the built-in motion below is left out, and it is up to
        // them to use deltaPosition and deltaRotation.
        for (const Ref<Component>& handler : moveHandlers) {
            if (handler && handler->IsActiveAndEnabled()) {
                Guarded([&] { dynamic_cast<IAnimatorMove&>(*handler).OnAnimatorMove(); }, handler.Get());
            }
        }
    } else if (applyRootMotion) {
        Transform& transform = GetTransform();
        // The position delta is already in world space and was worked out with the rotation before
        // this step. The turn is about the object's own axis, so it multiplies on the right.
        transform.SetPosition(transform.Position() + deltaPosition);
        transform.SetRotation(transform.Rotation() * deltaRotation);
    }

    // Runs after the pose is applied, so handlers see the animated bones. They are called once for
    // each layer with an IK pass, and the goals they leave are solved together at the end.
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
        // Travel is a weighted sum: 0.4 at weight 0.75 and 0.8 at weight 0.25 make 0.5. Yaw is
        // summed in degrees, which lets it blend in the same way.
        const RootTravel part = pose->Travel(sample.clip, sample.from, sample.to, sample.wrapped);
        travel.Position += part.Position * sample.weight;
        travel.YawDegrees += part.YawDegrees * sample.weight;
    }
    deltaPosition = GetTransform().TransformVector(travel.Position);
    deltaRotation = glm::angleAxis(glm::radians(travel.YawDegrees), Vector3(0, 1, 0));
}

}  // namespace Praxim
