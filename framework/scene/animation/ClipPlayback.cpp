/*
 * Plays clips on an animator through motion graphs, either beside its state machine for as long as
 * a component lives or for a single run. In the lasting case two mixers are nested: the outer one
 * weighs the machine against the clips, the inner one weighs the clips against each other. Calls
 * on the controller set targets and speeds for the inner weights, which PrepareFrame then moves
 * frame by frame, while the outer weight is moved by waits started through Execute. The component
 * holds the graph, and the graph owns the controller, so the controller pointer is good only as
 * long as that graph. The utility functions build a graph for each call, keep it alive through
 * their waits and destroy it at the end.
 */
#include "framework/scene/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionClip.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {
namespace {

/// How near a fading weight comes to its target before it rests, and the transition counts as done.
constexpr float WeightTolerance = 0.01f;

}  // namespace

// Builds the chain from this node to the outer mixer and from there to the machine and the inner
// clip mixer. The entries of clipsToPlay must not be null, since each one's length is read. An
// empty list is allowed and gives an inner mixer with no inputs, which the other methods guard
// against through ClipCount.
void ClipController::Initialize(MotionAnimator&, const std::vector<std::shared_ptr<MotionClip>>& clipsToPlay,
                                ClipController& self, MotionGraph& graph) {
    controllerMixer = &graph.AddMixer(2, false);
    animationMixer = &graph.AddMixer(static_cast<int>(clipsToPlay.size()), false);
    controllerPlayable = &graph.AddController();
    controllerMixer->Connect(AnimatorIndex, *controllerPlayable, 1);
    controllerMixer->Connect(ClipMixerIndex, *animationMixer, 0);
    self.SetInputCount(1);
    self.Connect(0, *controllerMixer, 1);
    for (size_t i = 0; i < clipsToPlay.size(); ++i) {
        MotionClipNode& clip = graph.AddClip(clipsToPlay[i]);
        // The node gets an explicit end at the clip's length; PrepareFrame relies on the node
        // becoming done to loop it.
        clip.SetDuration(clipsToPlay[i]->Length);
        animationMixer->Connect(static_cast<int>(i), clip, 0);
    }
    clipWeightDeltaSpeeds.assign(clipsToPlay.size(), 0);
    clipWeightTargets.assign(clipsToPlay.size(), 0);
    if (!clipsToPlay.empty()) {
        // The first clip has full weight inside the clip mixer although that mixer itself has
        // weight 0 in the outer one. A later switch to the clips therefore has something to show
        // at once.
        clipWeightTargets[0] = 1;
        animationMixer->SetInputWeight(0, 1);
    }
    activeClipIndex = 0;
}

void ClipController::SetClipMixerWeight(float weight) {
    // The value is kept even before Initialize has made the mixers. The two outer weights add up
    // to 1: a weight of 0.3 gives the clips 0.3 and the machine 0.7.
    clipMixerWeight = std::clamp(weight, 0.0f, 1.0f);
    if (!controllerMixer) return;
    controllerMixer->SetInputWeight(AnimatorIndex, 1 - clipMixerWeight);
    controllerMixer->SetInputWeight(ClipMixerIndex, clipMixerWeight);
}

void ClipController::SwitchToClips(float transitionTimeSeconds) {
    SwitchTo(ClipMixerIndex, transitionTimeSeconds);
}

void ClipController::SwitchToAnimator(float transitionTimeSeconds) {
    SwitchTo(AnimatorIndex, transitionTimeSeconds);
}

void ClipController::SwitchTo(int side, float transitionTimeSeconds) {
    const bool toClips = side == ClipMixerIndex;
    if (transitionTimeSeconds <= 0) {
        SetClipMixerWeight(toClips ? 1 : 0);
        return;
    }
    // Names the side wanted last. A fade towards the other side sees the change in its condition
    // and stops, so the two do not pull against each other.
    nextMixerIndex = side;
    // Starts from the present weight, so a fade that is turned round goes on from where it was.
    // The value is shared because the condition and the step are separate lambdas that both need
    // it.
    auto weight = std::make_shared<float>(clipMixerWeight);
    const auto arrived = [toClips](float at) { return toClips ? at >= 1 : at <= 0; };
    // The lambdas capture a bare this, so they are tied to the graph that owns this node.
    Execute::Until({Owner(), [this, weight, side, arrived] { return arrived(*weight) || nextMixerIndex != side; }},
                   {Owner(),
                    [this, weight, toClips, transitionTimeSeconds] {
                        // The share of the whole fade that this frame covers: 0.1 seconds of a 2
                        // second fade move the weight by 0.05, so 0.4 becomes 0.45 towards the
                        // clips or 0.35 towards the machine.
                        const float change = Time::DeltaTime() / transitionTimeSeconds;
                        *weight += toClips ? change : -change;
                        SetClipMixerWeight(*weight);
                    }},
                   {Owner(), [this, side, toClips] {
                        // The wait also ends when the other side has taken over, and then nothing
                        // was reached that could be reported.
                        if (nextMixerIndex == side) Logger::Info(toClips ? "Switched Clips" : "Switched Animator");
                    }});
}

void ClipController::NextClip() {
    ChangeClipAtOnce(1);
}

void ClipController::PreviousClip() {
    ChangeClipAtOnce(-1);
}

void ClipController::NextClip(float transitionTimeSeconds) {
    if (transitionTimeSeconds <= 0) return ChangeClipAtOnce(1);
    // The current index is moved here because TransitionToClipIndex leaves it alone. With no clips
    // it becomes 0, which the transition then rejects as out of range.
    activeClipIndex = ClampIndex(activeClipIndex + 1);
    TransitionToClipIndex(activeClipIndex, transitionTimeSeconds, nullptr);
}

void ClipController::PreviousClip(float transitionTimeSeconds) {
    if (transitionTimeSeconds <= 0) return ChangeClipAtOnce(-1);
    activeClipIndex = ClampIndex(activeClipIndex - 1);
    TransitionToClipIndex(activeClipIndex, transitionTimeSeconds, nullptr);
}

void ClipController::ChangeClipAtOnce(int step) {
    // With no clips there is no node to rewind, and ClipNode does not check its index.
    if (ClipCount() == 0) return;
    activeClipIndex = ClampIndex(activeClipIndex + step);
    MotionClipNode* clip = ClipNode(activeClipIndex);
    clip->SetTime(0);
    Logger::Info("Switching to Clip: " + clip->Clip()->Name);
    // Targets and speeds are reset along with the weights, or PrepareFrame would carry on a fade
    // that was under way and undo the change.
    std::ranges::fill(clipWeightTargets, 0.0f);
    std::ranges::fill(clipWeightDeltaSpeeds, 0.0f);
    // The others leave the mix at once too, since nothing would fade them out afterwards.
    for (int i = 0; i < ClipCount(); ++i) animationMixer->SetInputWeight(i, i == activeClipIndex ? 1.0f : 0.0f);
    clipWeightTargets[activeClipIndex] = 1;
}

void ClipController::TransitionToClipIndex(int desiredIndex, float transitionDurationSeconds,
                                           Action onTransitionComplete) {
    Logger::Info(fmt::format("Transition To Index: {}", desiredIndex));
    // An index out of range leaves running fades as they are, and the callback is not called.
    if (desiredIndex < 0 || desiredIndex >= ClipCount()) return;
    std::ranges::fill(clipWeightTargets, 0.0f);
    // Speeds are in weight per second: for 0.5 seconds the wanted clip gets 2 and the others get
    // -2, so a frame of 0.1 seconds moves a weight by 0.2. The duration has to be positive, since
    // a negative one would turn the fades round.
    std::ranges::fill(clipWeightDeltaSpeeds, -1 / transitionDurationSeconds);
    clipWeightTargets[desiredIndex] = 1;
    clipWeightDeltaSpeeds[desiredIndex] = 1 / transitionDurationSeconds;
    // A fade rests within the tolerance of its target, so that is where it has arrived.
    Execute::OnCondition({Owner(),
                          [this, desiredIndex] {
                              // The target is read anew at each check. When a newer transition
                              // picks another clip, this target drops to 0, the condition holds,
                              // and the callback of the overtaken transition runs as well. Left
                              // alone, the wait ends at a weight of about 0.99.
                              return ClipWeight(desiredIndex) >= clipWeightTargets[desiredIndex] - WeightTolerance;
                          }},
                         {Owner(), [onTransitionComplete] {
                              if (onTransitionComplete) onTransitionComplete();
                          }});
}

bool ClipController::TransitionToClipName(std::string_view clipName, float transitionDurationSeconds,
                                          Action onTransitionComplete) {
    int index = -1;
    // The name is looked up first, so a false result means that no fade was started and the
    // callback will not come.
    if (!TryFindClipIndex(clipName, index)) return false;
    TransitionToClipIndex(index, transitionDurationSeconds, std::move(onTransitionComplete));
    return true;
}

// Compares whole names and takes the first of several clips that share one. On failure index is
// set to -1 rather than left as it was.
bool ClipController::TryFindClipIndex(std::string_view name, int& index) const {
    for (int i = 0; i < ClipCount(); ++i) {
        if (ClipNode(i)->Clip() && ClipNode(i)->Clip()->Name == name) {
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

// Wraps to an end instead of counting round. With three clips, 3 becomes 0 and -1 becomes 2, but 5
// also becomes 0. With no clips the result is 0, which is not a usable index.
int ClipController::ClampIndex(int index) const {
    if (index < 0) return std::max(ClipCount() - 1, 0);
    if (index >= ClipCount()) return 0;
    return index;
}

// Gives 0 for an index out of range, and also before Initialize, so callers need no check of their
// own.
float ClipController::ClipWeight(int index) const {
    return animationMixer && index >= 0 && index < ClipCount() ? animationMixer->InputWeight(index) : 0.0f;
}

int ClipController::ClipCount() const {
    return animationMixer ? animationMixer->InputCount() : 0;
}

MotionClipNode* ClipController::ClipNode(int index) const {
    // The cast holds because Initialize connects nothing but clip nodes to this mixer. There is no
    // check of the mixer or the index, so callers compare with ClipCount first.
    return static_cast<MotionClipNode*>(animationMixer->Input(index));
}

// Does the fading and looping that the other methods only set up. A fade thus advances only while
// the graph prepares frames.
void ClipController::PrepareFrame(const MotionFrame& frame) {
    if (ClipCount() == 0) return;
    const auto loop = [](MotionClipNode& clip) {
        if (!clip.IsDone()) return;
        clip.SetTime(0);
        clip.SetDone(false);
    };
    // The current clip loops whatever its weight, so it is still running when it is faded in.
    loop(*ClipNode(activeClipIndex));
    for (int i = 0; i < ClipCount(); ++i) {
        const float weight = animationMixer->InputWeight(i);
        // A weight this close to its target is left where it is, so it can rest slightly short of
        // 0 or 1. TransitionToClipIndex allows for the same tolerance when it waits for arrival.
        if (std::abs(weight - clipWeightTargets[i]) > WeightTolerance) {
            animationMixer->SetInputWeight(i,
                                           std::clamp(weight + clipWeightDeltaSpeeds[i] * frame.DeltaTime, 0.0f, 1.0f));
        }
        // Clips that are clearly heard in the mix are looped too, including one that is fading
        // out. At 0.1 or below, a clip that is not the current one stays at its end.
        if (animationMixer->InputWeight(i) > 0.1f) loop(*ClipNode(i));
    }
}

void CustomAnimationClipBehaviour::Describe(TypeBuilder<CustomAnimationClipBehaviour>& type) {
    type.Base<Component>()
        .Field("animationClips", &CustomAnimationClipBehaviour::animationClips)
        .Method("InitWith", &CustomAnimationClipBehaviour::InitWith);
}

void CustomAnimationClipBehaviour::InitWith(const std::vector<std::shared_ptr<MotionClip>>& clips) {
    // A list that is empty or starts with null is ignored, and the clips already held by the
    // component are used.
    if (!clips.empty() && clips.front()) animationClips = clips;
    // Only the first entry decides whether the list is usable; later nulls are removed below. On
    // this path an earlier graph goes on as it was. The log shows the held list, for example
    // "Clips invalid:[null, Walk]".
    if (animationClips.empty() || !animationClips.front()) {
        std::string listed;
        for (const auto& clip : animationClips) listed += (listed.empty() ? "" : ", ") + (clip ? clip->Name : "null");
        Logger::Info("Clips invalid:[" + listed + "]", this);
        return;
    }
    // The former graph is destroyed before a new one is built, so that two of them do not drive
    // the same animator.
    if (clipControllerGraph && clipControllerGraph->IsValid()) clipControllerGraph->Destroy();
    // Initialize reads the length of each clip, so nulls have to be gone by then. The first entry
    // was checked above, so at least one clip remains.
    if (std::erase(animationClips, nullptr) > 0) {
        Logger::Warning("Warning: null entries were removed from MotionClip list", this);
    }
    const Ref<MotionAnimator> animator = GetComponent<MotionAnimator>();
    if (!animator) {
        Logger::Warning("An animator is needed to play clips on", this);
        return;
    }
    clipController = CreateClipController(*animator, animationClips, clipControllerGraph);
}

// The returned controller belongs to the graph, so the caller must keep playableGraph for as long
// as it uses the pointer. The nodes are wired and the output is set before the graph starts to
// play.
ClipController* CustomAnimationClipBehaviour::CreateClipController(
    MotionAnimator& animator, const std::vector<std::shared_ptr<MotionClip>>& clips,
    std::shared_ptr<MotionGraph>& playableGraph) {
    playableGraph = MotionGraph::Create();
    playableGraph->SetTimeMode(MotionGraph::TimeModeOf(animator));
    ClipController& controller = playableGraph->AddBehaviour<ClipController>();
    controller.Initialize(animator, clips, controller, *playableGraph);
    playableGraph->SetOutput("Animation", animator, controller);
    playableGraph->Play();
    return &controller;
}

void CustomAnimationClipBehaviour::OnDisabled() {
    // A time of 0 sets the weights within this call and starts no wait.
    if (clipController) clipController->SwitchToAnimator(0);
}

void CustomAnimationClipBehaviour::OnDestroyed() {
    // The graph may have been destroyed before, hence the check. The controller goes with its
    // graph, so the pointer is cleared too.
    if (clipControllerGraph && clipControllerGraph->IsValid()) clipControllerGraph->Destroy();
    clipController = nullptr;
}

namespace PlayablesUtility {
namespace {

/// Blends a two-input mixer from its first input to its second over the time, then calls back. The wait holds the
/// graph, and ends with the animator.
void Blend(const Ref<MotionAnimator>& animator, const std::shared_ptr<MotionGraph>& graph, MotionMixer& mixer,
           float blendTime, Action then) {
    auto blend = std::make_shared<float>(0);
    // The step holds the graph because it uses the mixer by reference, and the mixer belongs to
    // that graph. Both weights come from one progress value, so what one input gains the other
    // loses.
    Execute::Until({animator, [blend] { return *blend > 1; }},
                   {animator,
                    [graph, blend, &mixer, blendTime] {
                        *blend += Time::DeltaTime() / blendTime;
                        mixer.SetInputWeight(0, 1 - *blend);
                        mixer.SetInputWeight(1, *blend);
                    }},
                   std::move(then));
}

}  // namespace

AnimationCancellation PlayClipOnAnimator(MotionAnimator& animator, std::shared_ptr<MotionClip> clip, int plays,
                                         Action onComplete, std::string resetAnimatorTriggerName) {
    // Checked before a graph is built, because 0 replays is also the sign by which the step below
    // knows it should finish.
    if (plays == 0) throw ArgumentException("plays: a clip cannot be played no times");
    std::shared_ptr<MotionGraph> graph;
    MotionClipNode& node = MotionGraph::PlayClip(animator, clip, graph);
    node.SetDuration(clip->Length);
    auto replays = std::make_shared<int>(plays);
    auto finished = std::make_shared<bool>(false);
    const Ref<MotionAnimator> target = &animator;
    // The wait holds the graph until it ends, and ends with the animator.
    Execute::Until(
        {target, [finished] { return *finished; }},
        {target, [graph, &node, replays, finished, target, onComplete, trigger = std::move(resetAnimatorTriggerName)] {
             if (!graph->IsDone()) return;
             // With plays at 2 the clip runs once, then the counter goes from 2 to 1 to 0 over two
             // replays, three runs in all. A negative count moves away from 0, so the clip repeats
             // until it is cancelled.
             if (*replays != 0) {
                 Logger::Info("Replaying clip: " + node.Clip()->Name);
                 node.SetTime(0);
                 node.SetDone(false);
                 graph->Play();
                 --*replays;
                 return;
             }
             *finished = true;
             // The graph goes first, so the trigger reaches an animator that is back on its own
             // machine, and the callback comes after both.
             graph->Destroy();
             if (target && !trigger.empty()) target->SetTrigger(trigger);
             if (onComplete) onComplete();
         }});
    // Cancelling only changes the state that the step looks at. The step then finishes in the
    // usual way, so the trigger is still set and onComplete still runs.
    return [graph, &node, replays](bool cancelInstantly) {
        *replays = 0;
        if (cancelInstantly) node.SetDone(true);
    };
}

void BlendToClip(MotionAnimator& animator, std::shared_ptr<MotionClip> clip, float blendTime) {
    const std::vector<MotionClipInfo> playing = animator.CurrentClipInfo(0);
    // Thrown before the graph is made, so a failed call leaves nothing behind.
    if (playing.empty()) throw InvalidOperationException("Sequence contains no elements");
    const auto most = std::ranges::max_element(playing, std::less<>(), &MotionClipInfo::Weight);
    // The first of equal weights, as a running maximum keeps it.
    const auto first =
        std::ranges::find_if(playing, [&](const MotionClipInfo& info) { return info.Weight == most->Weight; });
    std::shared_ptr<MotionGraph> graph = MotionGraph::Create();
    graph->SetTimeMode(MotionTimeMode::GameTime);
    MotionMixer& mixer = graph->AddMixer(2, true);
    graph->SetOutput("Animation", animator, mixer);
    // The starting weights match a progress of 0 in Blend, so the picture begins with the clip
    // that was playing.
    mixer.Connect(0, graph->AddClip(first->Clip), 1);
    mixer.Connect(1, graph->AddClip(std::move(clip)), 0);
    graph->Play();
    const Ref<MotionAnimator> target = &animator;
    // The graph is destroyed as soon as the blend is over, even if the new clip has not reached
    // its end.
    Blend(target, graph, mixer, blendTime, {target, [graph] {
                                                Logger::Info("Blending Complete");
                                                Logger::Info("Destroying Graph");
                                                graph->Destroy();
                                            }});
}

void BlendToClip2(MotionAnimator& animator, std::shared_ptr<MotionClip> clip, float blendTime) {
    std::shared_ptr<MotionGraph> graph = MotionGraph::Create();
    MotionMixer& mixer = graph->AddMixer(2, false);
    graph->SetOutput("Animation", animator, mixer);
    mixer.Connect(0, graph->AddController(), 1);
    MotionClipNode& node = graph->AddClip(clip);
    // The explicit length gives the node an end, which the replay step waits for.
    node.SetDuration(clip->Length);
    mixer.Connect(1, node, 0);
    graph->SetTimeMode(MotionTimeMode::GameTime);
    graph->Play();
    const Ref<MotionAnimator> target = &animator;
    Blend(target, graph, mixer, blendTime, {target, [graph, &node, target] {
                                                auto replays = std::make_shared<int>(3);
                                                // This second wait starts only after the blend,
                                                // while the clip has been running since Play. A clip
                                                // shorter than the blend is therefore already done
                                                // here and is rewound at the first step.
                                                Execute::Until(
                                                    {target, [replays] { return *replays < 0; }},
                                                    {target, [graph, &node, replays] {
                                                         // The step destroys the graph at 0 and then moves
                                                         // the counter to -1, which is what ends the wait, so
                                                         // the graph is destroyed only once.
                                                         if (*replays == 0) {
                                                             Logger::Info("Destroying Graph");
                                                             graph->Destroy();
                                                             *replays = -1;
                                                             return;
                                                         }
                                                         if (!node.IsDone()) return;
                                                         Logger::Info("Replaying clip: " + node.Clip()->Name);
                                                         node.SetTime(0);
                                                         node.SetDone(false);
                                                         graph->Play();
                                                         --*replays;
                                                     }});
                                            }});
}

}  // namespace PlayablesUtility
}  // namespace Praxim
