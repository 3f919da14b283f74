#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/MotionGraph.h"
#include "engine/scene/Component.h"

namespace Praxim {

/// A node of a motion graph that mixes an animator's own state machine with a row of clips: it fades from the one to
/// the other, steps through the clips and fades between them, and keeps the clips that are in the mix looping. The
/// graph owns it; `CustomAnimationClipBehaviour` builds one for its object's animator.
class ClipController final : public MotionBehaviour {
public:
    static constexpr int AnimatorIndex = 0;
    static constexpr int ClipMixerIndex = 1;

    using MotionBehaviour::MotionBehaviour;

    /// Wires the animator's machine and one input a clip under this node; the machine plays at first.
    void Initialize(MotionAnimator& animator, const std::vector<std::shared_ptr<MotionClip>>& clipsToPlay,
                    ClipController& self, MotionGraph& graph);

    void SwitchToAnimator() { SwitchToAnimator(0.5f); }
    void SwitchToClips() { SwitchToClips(0.5f); }
    /// Fades over the time, taking over a fade the other way; at once for no time.
    void SwitchToAnimator(float transitionTimeSeconds);
    void SwitchToClips(float transitionTimeSeconds);
    /// The share of the clips, from 0 to 1; the machine has the rest.
    void SetClipMixerWeight(float weight);
    float ClipMixerWeight() const { return clipMixerWeight; }

    /// At once, wrapping round.
    void NextClip();
    void PreviousClip();
    /// Fades to the next or the previous clip, or changes at once for no time.
    void NextClip(float transitionTimeSeconds);
    void PreviousClip(float transitionTimeSeconds);
    /// Fades that clip in and the others out, leaving which one counts as current as it was.
    void TransitionToClipIndex(int desiredIndex, float transitionDurationSeconds, Action onTransitionComplete);
    /// False, and nothing happens, when no clip has that name.
    bool TransitionToClipName(std::string_view clipName, float transitionDurationSeconds, Action onTransitionComplete);
    bool TryFindClipIndex(std::string_view name, int& index) const;
    /// Below 0 to the last, past the last to 0.
    int ClampIndex(int index) const;

    int ActiveClipIndex() const { return activeClipIndex; }
    float ClipWeight(int index) const;

private:
    void PrepareFrame(const MotionFrame& frame) override;
    /// Fades towards the clips' side or the machine's, `ClipMixerIndex` or `AnimatorIndex`.
    void SwitchTo(int side, float transitionTimeSeconds);
    void ChangeClipAtOnce(int step);
    int ClipCount() const;
    MotionClipNode* ClipNode(int index) const;
    std::shared_ptr<MotionGraph> Owner() const { return Graph().shared_from_this(); }

    MotionControllerNode* controllerPlayable = nullptr;
    MotionMixer* controllerMixer = nullptr;
    MotionMixer* animationMixer = nullptr;
    int nextMixerIndex = 0;
    int activeClipIndex = 0;
    float clipMixerWeight = 0;
    std::vector<float> clipWeightDeltaSpeeds;
    std::vector<float> clipWeightTargets;
};

/// Lets its object's animator play a row of clips beside its state machine, through a `ClipController`.
class CustomAnimationClipBehaviour final : public Component {
public:
    static void Describe(TypeBuilder<CustomAnimationClipBehaviour>& type);

    /// Takes the clips when there are any, and builds the graph for the animator on this object.
    void InitWith(const std::vector<std::shared_ptr<MotionClip>>& clips);
    /// Builds and plays a graph for the animator, handed back in `playableGraph`, and returns its controller.
    static ClipController* CreateClipController(MotionAnimator& animator,
                                                const std::vector<std::shared_ptr<MotionClip>>& clips,
                                                std::shared_ptr<MotionGraph>& playableGraph);

    ClipController* Controller() const { return clipController; }
    void SetController(ClipController* value) { clipController = value; }

    std::vector<std::shared_ptr<MotionClip>> animationClips;

private:
    void OnDisabled() override;
    void OnDestroyed() override;

    std::shared_ptr<MotionGraph> clipControllerGraph;
    ClipController* clipController = nullptr;
};

/// Plays clips on an animator outside its state machine, each in a graph of its own that is destroyed when done.
namespace PlayablesUtility {

/// Ends the replays; at once, or after the playing that runs.
using AnimationCancellation = std::function<void(bool cancelInstantly)>;

/// Plays the clip, then again `plays` times (for ever when negative), then sets the trigger and calls back. Throws
/// `ArgumentException` for no plays.
AnimationCancellation PlayClipOnAnimator(MotionAnimator& animator, std::shared_ptr<MotionClip> clip, int plays,
                                         Action onComplete, std::string resetAnimatorTriggerName);
/// Blends from the clip that the first layer plays most to this one, and then gives the animator its machine back.
/// Throws `InvalidOperationException` when the first layer plays no clip.
void BlendToClip(MotionAnimator& animator, std::shared_ptr<MotionClip> clip, float blendTime);
/// Blends from the animator's machine to the clip, which then plays three times more.
void BlendToClip2(MotionAnimator& animator, std::shared_ptr<MotionClip> clip, float blendTime);

}  // namespace PlayablesUtility
}  // namespace Praxim
