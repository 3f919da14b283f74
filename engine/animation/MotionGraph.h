#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/MotionAnimator.h"

namespace Praxim {

class MotionGraph;

/// How a graph's time moves: with the scaled clock, the unscaled one, or only through `MotionGraph::Evaluate`.
enum class MotionTimeMode { GameTime, UnscaledGameTime, Manual };

/// What a graph tells its nodes before it evaluates.
struct MotionFrame {
    /// The seconds that the graph moves on by.
    float DeltaTime = 0;
};

/// A node of a `MotionGraph`, which owns it: inputs from other nodes with weights, and a time of its own. A node lives
/// as long as its graph's last holder, whether or not the graph is destroyed.
class MotionNode {
public:
    virtual ~MotionNode() = default;
    MotionNode(const MotionNode&) = delete;
    MotionNode& operator=(const MotionNode&) = delete;

    MotionGraph& Graph() const { return graph; }

    int InputCount() const { return static_cast<int>(inputs.size()); }
    void SetInputCount(int count);
    /// Null for an input that nothing is connected to. Throws `ArgumentOutOfRangeException` beyond the inputs.
    MotionNode* Input(int index) const;
    float InputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    /// Connects a node of the same graph to an input, adding inputs up to it when there are fewer.
    void Connect(int input, MotionNode& source, float weight = 1);

    /// Seconds since it started, at its speed.
    double Time() const { return time; }
    /// Also the time that the next evaluation moves on from, so a jump is not travel.
    void SetTime(double seconds);
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    /// It is done once its time reaches its duration; without one it never is.
    double Duration() const { return duration; }
    void SetDuration(double seconds) { duration = seconds; }
    bool IsDone() const { return done; }
    void SetDone(bool value) { done = value; }

protected:
    explicit MotionNode(MotionGraph& graph) : graph(graph) {}

    /// Before every evaluation of its graph.
    virtual void PrepareFrame(const MotionFrame& /*frame*/) {}

private:
    friend class MotionAnimator;
    friend class MotionGraph;
    struct Link {
        MotionNode* source = nullptr;
        float weight = 0;
    };

    MotionGraph& graph;
    std::vector<Link> inputs;
    double time = 0;
    double previousTime = 0;
    double duration = std::numeric_limits<double>::infinity();
    float speed = 1;
    bool done = false;
};

/// Mixes its inputs by their weights, which it can first scale to add up to 1.
class MotionMixer final : public MotionNode {
public:
    explicit MotionMixer(MotionGraph& graph, bool normalise) : MotionNode(graph), normalise(normalise) {}
    bool Normalises() const { return normalise; }
    void SetNormalises(bool value) { normalise = value; }

private:
    bool normalise;
};

/// Plays a clip from its time.
class MotionClipNode final : public MotionNode {
public:
    MotionClipNode(MotionGraph& graph, std::shared_ptr<MotionClip> clip) : MotionNode(graph), clip(std::move(clip)) {}
    const std::shared_ptr<MotionClip>& Clip() const { return clip; }

private:
    std::shared_ptr<MotionClip> clip;
};

/// Plays the state machine of the animator that the graph's output is bound to, as the animator would alone.
class MotionControllerNode final : public MotionNode {
public:
    explicit MotionControllerNode(MotionGraph& graph) : MotionNode(graph) {}
};

/// The base of nodes that run code of their own before each evaluation; their inputs pass through them.
class MotionBehaviour : public MotionNode {
public:
    explicit MotionBehaviour(MotionGraph& graph) : MotionNode(graph) {}
    void PrepareFrame(const MotionFrame& frame) override = 0;
};

/// Nodes that mix clips and animator controllers, and an output that hands the mix to an animator instead of what
/// it plays itself. Made by `Create` and shared; `Destroy` ends it for its animator at once.
class MotionGraph : public std::enable_shared_from_this<MotionGraph> {
public:
    static std::shared_ptr<MotionGraph> Create(std::string name = {});
    /// Plays a clip on an animator in a new graph, given back in `graph`, and returns the clip's node.
    /// The time mode that goes by the same clock as the animator.
    static MotionTimeMode TimeModeOf(const MotionAnimator& animator);
    static MotionClipNode& PlayClip(MotionAnimator& animator, std::shared_ptr<MotionClip> clip,
                                    std::shared_ptr<MotionGraph>& graph);

    /// Use `Create`: outputs need the graph to be shared.
    explicit MotionGraph(std::string name);
    MotionGraph(const MotionGraph&) = delete;
    MotionGraph& operator=(const MotionGraph&) = delete;
    ~MotionGraph();

    const std::string& Name() const { return name; }

    MotionMixer& AddMixer(int inputs, bool normalise = false);
    MotionClipNode& AddClip(std::shared_ptr<MotionClip> clip);
    MotionControllerNode& AddController();
    template <std::derived_from<MotionBehaviour> T>
    T& AddBehaviour() {
        auto node = std::make_unique<T>(*this);
        T& added = *node;
        nodes.push_back(std::move(node));
        return added;
    }

    /// Hands what `source` mixes to the animator, in place of its own state machine.
    void SetOutput(std::string outputName, MotionAnimator& animator, MotionNode& source);
    const std::string& OutputName() const { return outputName; }
    MotionNode* OutputSource() const { return source; }

    void Play() { playing = true; }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    /// Whether every clip node that has a duration is done.
    bool IsDone() const;
    MotionTimeMode TimeMode() const { return timeMode; }
    void SetTimeMode(MotionTimeMode value) { timeMode = value; }
    /// Moves a graph of manual time on; the animator shows it at its next evaluation.
    void Evaluate(float seconds);

    /// The animator plays its own controller again. The nodes stay readable.
    void Destroy();
    bool IsValid() const { return valid; }

private:
    friend class MotionAnimator;

    void Advance(float seconds);
    /// The clips to play with their weights, and the share of the animator's own machine.
    void Collect(std::vector<MotionClipInfo>& clips, std::vector<const MotionClipNode*>& from, float& controllerShare);
    void Visit(MotionNode& node, float weight, std::vector<MotionClipInfo>& clips,
               std::vector<const MotionClipNode*>& from, float& controllerShare, int depth);

    std::string name;
    std::vector<std::unique_ptr<MotionNode>> nodes;
    std::string outputName;
    Ref<MotionAnimator> animator;
    MotionNode* source = nullptr;
    MotionTimeMode timeMode = MotionTimeMode::GameTime;
    bool playing = false;
    bool valid = true;
    int64_t advancedFrame = -1;
};

}  // namespace Praxim
