#pragma once

#include <memory>

#include "app/questions/panels/QuizButton.h"
#include "engine/physics2d/Colliders2D.h"
#include "engine/ui/events/PointerData.h"

namespace Praxim {

class Animator;
class AudioClip;
class AudioSource;
class Image;
class PointerInteractable;
class PunchTweenBehaviour;
class QuestionPanel;
class RandomForceApplier;
class RigidBody2D;
class UiWobble;

/// An answer that floats as a bubble on the physics of its panel's play area. Pressing it shrinks it under the finger,
/// which it then follows; letting go pops it, which picks the answer. Once the question is over, a bubble that was
/// not popped shows its verdict. Its panel, which created it, holds it in its list; the bubble destroys itself at the
/// end of its pop.
class QuizBubblesButton : public QuizButton, public ICollisionObserver {
public:
    enum class Modes { None = 0, Follow = 1, Shrink = 2, Expand = 3 };
    /// The name of each is the animator's trigger.
    enum class Animations { Wobble = 0, Positive = 1, Negative = 2 };

    static void Describe(TypeBuilder<QuizBubblesButton>& type);

    const Ref<QuestionPanel>& Owner() const { return owner; }
    void SetOwner(Ref<QuestionPanel> value) { owner = std::move(value); }
    Modes Mode() const { return mode; }
    Ref<RigidBody2D> RigidBody();
    Ref<Praxim::AudioSource> AudioSource();

    void UpdateInteraction() override;
    /// Takes hold of it, unless another bubble is held or it is no longer in play.
    void PointerDown(const PointerData& pointer);
    /// Pops the held bubble.
    void PointerUp(const PointerData& pointer);

    /// Holds it under the finger: the physics lets go of it.
    void Shrink();
    /// Picks the answer, and plays the pop of its verdict.
    void Pop();
    void PlayAnimation(Animations animation);
    void PlayBurstAudio(bool positive);
    void PlayImpactAudio();
    /// A whole number of degrees about z.
    void RandomizeRotation();
    /// The end of the pop.
    void AnimationDone();

    void OnCollision(const Collision2D& collision) override;

protected:
    QuizBubblesButton() = default;

    /// Whether the panel's held bubble is this one, and if not, why.
    enum class Hold { Free, This, Other };
    Hold HeldBy() const;
    void SetHeld(bool held);
    /// The kind's own verdict on a bubble that is let go, before it pops.
    virtual void ShowPick() {}

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void Follow();
    /// Bursts into the particles of its verdict, which fly on after it is gone.
    void SpawnParticles(bool positive);
    /// Unless all sound is muted.
    void PlayOnce(const std::shared_ptr<AudioClip>& clip, float pitch);

    Ref<QuestionPanel> owner;
    float angleThreshold = 150;
    Ref<Praxim::Animator> Animator;
    float collisionAngle = 0;
    float collisionInterval = 0.5f;
    float expandSpeed = 8;
    Ref<Praxim::Image> image;
    Ref<PointerInteractable> pointerInteractable;
    double lastcollision = -1e9;
    Modes mode = Modes::None;
    /// Shown on a bubble that was not popped, by the verdict of its answer.
    Ref<SceneObject> positiveMark;
    Ref<SceneObject> negativeMark;
    Ref<PunchTweenBehaviour> punchTweenBehaviour;
    Ref<RigidBody2D> rigidBody;
    Vector3 shrinkScale{0.8f};
    float shrinkSpeed = 12;
    Ref<Praxim::AudioSource> audioSource;
    float impactDelay = 1;
    double lastImpactSound = -1e9;
    float maxPitch = 1;
    float minPitch = 1;
    std::shared_ptr<AudioClip> impactClips;
    std::shared_ptr<AudioClip> negativeBurstAudioClip;
    std::shared_ptr<AudioClip> positiveBurstAudioClip;
    Ref<SceneObject> positiveParticlesTemplate;
    Ref<SceneObject> negativeParticlesTemplate;
    Ref<UiWobble> uiWobble;
    float wobbleForce = 3;
    Vector2 pointerPosition{};
};

}  // namespace Praxim
