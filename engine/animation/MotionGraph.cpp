/*
 * Builds a graph of clips, mixers and controller nodes and works out how much each contributes to
 * the animator it is bound to. The graph owns its nodes, while links, the output and the animator
 * refer to them or to it without owning. `SetOutput` binds the graph; then `Advance` moves the
 * nodes' times, and `Collect` walks from the output's source, multiplying weights down to the
 * clips. `Destroy` unbinds it for good, after which both do nothing.
 */
#include "engine/animation/MotionGraph.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

/// Deeper than any graph that means something; a loop of connections stops here.
constexpr int DeepestNode = 64;

}  // namespace

void MotionNode::SetInputCount(int count) {
    inputs.resize(std::max(0, count));
}

MotionNode* MotionNode::Input(int index) const {
    if (index < 0 || index >= InputCount()) {
        throw ArgumentOutOfRangeException(fmt::format("The node has {} inputs, not {}", InputCount(), index + 1));
    }
    return inputs[index].source;
}

// The call to `Input` is there for its range check, which throws before the vector is indexed.
float MotionNode::InputWeight(int index) const {
    Input(index);
    return inputs[index].weight;
}

void MotionNode::SetInputWeight(int index, float weight) {
    Input(index);
    inputs[index].weight = weight;
}

// Grows the node as needed: input 3 on a node with one input leaves it with four, the ones between
// unconnected. Links are plain pointers, so keeping to one graph means that source and user have
// the same owner.
void MotionNode::Connect(int input, MotionNode& source, float weight) {
    if (input < 0) throw ArgumentOutOfRangeException(fmt::format("There is no input {}", input));
    if (&source.graph != &graph) throw ArgumentException("A node can only take inputs from its own graph");
    if (input >= InputCount()) SetInputCount(input + 1);
    inputs[input] = {&source, weight};
}

void MotionNode::SetTime(double seconds) {
    // Moving both times together leaves no span between them, so a jump does not look like time
    // played.
    time = previousTime = seconds;
}

std::shared_ptr<MotionGraph> MotionGraph::Create(std::string name) {
    return std::make_shared<MotionGraph>(std::move(name));
}

MotionGraph::MotionGraph(std::string name) : name(std::move(name)) {}

MotionGraph::~MotionGraph() = default;

MotionTimeMode MotionGraph::TimeModeOf(const MotionAnimator& animator) {
    return animator.UpdateMode() == MotionUpdateMode::UnscaledTime ? MotionTimeMode::UnscaledGameTime
                                                                   : MotionTimeMode::GameTime;
}

// The animator holds the graph weakly, so the caller's `graph` must stay alive for the clip to
// play and for the returned node to remain valid. Whatever graph that pointer held before is
// released first.
MotionClipNode& MotionGraph::PlayClip(MotionAnimator& animator, std::shared_ptr<MotionClip> clip,
                                      std::shared_ptr<MotionGraph>& graph) {
    graph = Create(clip ? clip->Name : std::string());
    graph->SetTimeMode(TimeModeOf(animator));
    MotionClipNode& node = graph->AddClip(std::move(clip));
    graph->SetOutput("Animation", animator, node);
    graph->Play();
    return node;
}

MotionMixer& MotionGraph::AddMixer(int inputs, bool normalise) {
    auto node = std::make_unique<MotionMixer>(*this, normalise);
    node->SetInputCount(inputs);
    MotionMixer& added = *node;
    nodes.push_back(std::move(node));
    return added;
}

MotionClipNode& MotionGraph::AddClip(std::shared_ptr<MotionClip> clip) {
    auto node = std::make_unique<MotionClipNode>(*this, std::move(clip));
    MotionClipNode& added = *node;
    nodes.push_back(std::move(node));
    return added;
}

MotionControllerNode& MotionGraph::AddController() {
    auto node = std::make_unique<MotionControllerNode>(*this);
    MotionControllerNode& added = *node;
    nodes.push_back(std::move(node));
    return added;
}

// The graph must be owned by a `shared_ptr`, as one from `Create` is, or `shared_from_this`
// throws. A source from another graph is refused before anything changes, and an animator bound
// earlier is let go when the target is a different one.
void MotionGraph::SetOutput(std::string newName, MotionAnimator& target, MotionNode& newSource) {
    if (&newSource.graph != this) throw ArgumentException("The output's source must be a node of its graph");
    if (MotionAnimator* previous = animator.Get(); previous && previous != &target) previous->graph.reset();
    outputName = std::move(newName);
    animator = target;
    source = &newSource;
    target.Attach(shared_from_this());
}

// Only clip nodes with a finite duration count. All of them must be done, and a graph with none is
// never done.
bool MotionGraph::IsDone() const {
    bool any = false;
    for (const auto& node : nodes) {
        if (!dynamic_cast<const MotionClipNode*>(node.get()) ||
            node->duration == std::numeric_limits<double>::infinity()) {
            continue;
        }
        if (!node->done) return false;
        any = true;
    }
    return any;
}

void MotionGraph::Evaluate(float seconds) {
    if (timeMode == MotionTimeMode::Manual) {
        const bool wasPlaying = std::exchange(playing, true);
        // Clears the once-a-frame guard, so several manual steps within one frame each take
        // effect. `playing` is set only for the step, since `Advance` ignores a stopped graph.
        advancedFrame = -1;
        Advance(seconds);
        playing = wasPlaying;
    }
}

void MotionGraph::Destroy() {
    if (!valid) return;
    valid = false;
    playing = false;
    if (MotionAnimator* bound = animator.Get()) bound->graph.reset();
    animator = nullptr;
    source = nullptr;
}

void MotionGraph::Advance(float seconds) {
    if (!valid || !playing || advancedFrame == Time::FrameCount()) return;
    advancedFrame = Time::FrameCount();
    const MotionFrame frame{seconds};
    // Behaviours run before the times move. The loop goes by index and checks `valid` each time
    // because a callback may add nodes, which can reallocate the vector, or destroy the graph.
    for (size_t index = 0; index < nodes.size() && valid; ++index) {
        if (dynamic_cast<MotionBehaviour*>(nodes[index].get())) nodes[index]->PrepareFrame(frame);
    }
    for (const auto& node : nodes) {
        // Set even for a finished node, so its span becomes zero from the next step on. The time
        // is not clamped at the end: at a duration of 1, a step of 0.25 from 0.9 stops at 1.15.
        node->previousTime = node->time;
        if (node->done) continue;
        node->time += static_cast<double>(seconds) * node->speed;
        if (node->time >= node->duration) node->done = true;
    }
}

void MotionGraph::Collect(std::vector<MotionClipInfo>& clips, std::vector<const MotionClipNode*>& from,
                          float& controllerShare) {
    if (valid && source) Visit(*source, 1, clips, from, controllerShare, 0);
}

// Adds to `clips` and `from` in step, so the same index in both means the same clip node. A clip
// reached by two routes is listed twice, once for each share. Controller nodes only add to
// `controllerShare`.
void MotionGraph::Visit(MotionNode& node, float weight, std::vector<MotionClipInfo>& clips,
                        std::vector<const MotionClipNode*>& from, float& controllerShare, int depth) {
    if (weight <= 0 || depth > DeepestNode) return;
    if (const auto* clip = dynamic_cast<const MotionClipNode*>(&node)) {
        if (clip->Clip()) {
            clips.push_back({clip->Clip(), weight});
            from.push_back(clip);
        }
        return;
    }
    if (dynamic_cast<const MotionControllerNode*>(&node)) {
        controllerShare += weight;
        return;
    }
    float total = 1;
    if (const auto* mixer = dynamic_cast<const MotionMixer*>(&node); mixer && mixer->Normalises()) {
        // Inputs of 1 and 3 under a weight of 1 pass on 0.25 and 0.75. Negative weights count as 0
        // here and are dropped by the check at the top of the next call; returning on a total of 0
        // avoids dividing by it.
        total = 0;
        for (const MotionNode::Link& input : node.inputs) total += input.source ? std::max(0.0f, input.weight) : 0;
        if (total <= 0) return;
    }
    for (const MotionNode::Link& input : node.inputs) {
        if (input.source) Visit(*input.source, weight * input.weight / total, clips, from, controllerShare, depth + 1);
    }
}

}  // namespace Praxim
