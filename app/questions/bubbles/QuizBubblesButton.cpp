/*
 * Lets the learner pick up a floating bubble, drag it and pop it by letting go. The mode drives
 * each frame: a press shrinks the bubble, then it follows the finger, and the release expands it
 * again while its pop plays. The panel's ActiveBobble is shared by its bubbles and lets one be
 * held at a time, so a press claims it and the release gives it up before the pick is passed on.
 * Bubbles that float freely also answer hits from other bubbles with a punch, a sound and a
 * wobble.
 */
#include "app/questions/bubbles/QuizBubblesButton.h"

#include <cmath>

#include "app/questions/bubbles/BubblesPanel.h"
#include "app/shell/physics/RandomForceApplier.h"
#include "app/shell/widgets/Shakes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/log/Log.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "framework/ui/animations/PunchTween.h"

namespace Praxim {

namespace {

/// Of the remaining distance to the finger, each frame.
constexpr float FollowRate = 0.75f;
// Each step covers a fraction of what is left, so the scale nears its target without quite
// arriving; within this distance it counts as there.
constexpr float ScaleTolerance = 0.01f;
constexpr const char* BubbleTag = "Bubble";

bool IsMuted() {
    // Exists comes first so that Self is not asked for without a manager; in that case sounds do
    // play.
    return AudioManager::Exists() && AudioManager::Self().MuteAll;
}

}  // namespace

void QuizBubblesButton::Describe(TypeBuilder<QuizBubblesButton>& type) {
    type.Base<QuizButton>()
        .Field("angleThreshold", &QuizBubblesButton::angleThreshold)
        .Field("Animator", &QuizBubblesButton::Animator)
        .Field("collisionInterval", &QuizBubblesButton::collisionInterval)
        .Field("expandSpeed", &QuizBubblesButton::expandSpeed)
        .Field("image", &QuizBubblesButton::image)
        .Field("pointerInteractable", &QuizBubblesButton::pointerInteractable)
        .Field("positiveMark", &QuizBubblesButton::positiveMark)
        .Field("negativeMark", &QuizBubblesButton::negativeMark)
        .Field("punchTweenBehaviour", &QuizBubblesButton::punchTweenBehaviour)
        .Field("shrinkScale", &QuizBubblesButton::shrinkScale)
        .Field("shrinkSpeed", &QuizBubblesButton::shrinkSpeed)
        .Field("impactDelay", &QuizBubblesButton::impactDelay)
        .Field("maxPitch", &QuizBubblesButton::maxPitch)
        .Field("minPitch", &QuizBubblesButton::minPitch)
        .Field("impactClips", &QuizBubblesButton::impactClips)
        .Field("negativeBurstAudioClip", &QuizBubblesButton::negativeBurstAudioClip)
        .Field("positiveBurstAudioClip", &QuizBubblesButton::positiveBurstAudioClip)
        .Field("positiveParticlesTemplate", &QuizBubblesButton::positiveParticlesTemplate)
        .Field("negativeParticlesTemplate", &QuizBubblesButton::negativeParticlesTemplate)
        .Field("uiWobble", &QuizBubblesButton::uiWobble)
        .Field("wobbleForce", &QuizBubblesButton::wobbleForce)
        .Method("AnimationDone", &QuizBubblesButton::AnimationDone);
}

// Looked up on first use and then kept. A failed lookup is tried again on the next call, and
// callers must expect null.
Ref<RigidBody2D> QuizBubblesButton::RigidBody() {
    if (!rigidBody) rigidBody = GetComponent<RigidBody2D>();
    return rigidBody;
}

Ref<AudioSource> QuizBubblesButton::AudioSource() {
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    if (!audioSource) audioSource = GetComponent<Praxim::AudioSource>();
    return audioSource;
}

void QuizBubblesButton::OnFirstFrame() {
    mode = Modes::None;
    if (const Ref<RigidBody2D> body = RigidBody()) body->BodyType = BodyType2D::Dynamic;
    if (pointerInteractable) {
        pointerInteractable->OnPointerDown().AddListener({this, &QuizBubblesButton::PointerDown});
        pointerInteractable->OnPointerUp().AddListener({this, &QuizBubblesButton::PointerUp});
    }
}

// Free also covers an owner that is not a BubblesPanel, for which SetHeld records nothing either.
QuizBubblesButton::Hold QuizBubblesButton::HeldBy() const {
    const auto* panel = dynamic_cast<const BubblesPanel*>(owner.Get());
    if (!panel || !panel->ActiveBobble()) return Hold::Free;
    return panel->ActiveBobble().Get() == this ? Hold::This : Hold::Other;
}

// Letting go clears the panel's bubble whichever it is, so check first that this one is held, as
// PointerUp does.
void QuizBubblesButton::SetHeld(bool held) {
    if (auto* panel = dynamic_cast<BubblesPanel*>(owner.Get()))
        panel->SetActiveBobble(held ? Ref<QuizBubblesButton>(this) : nullptr);
}

void QuizBubblesButton::OnUpdate() {
    const float step = Time::DeltaTime();
    Transform& transform = GetTransform();
    switch (mode) {
        case Modes::None: break;
        case Modes::Shrink:
            // The cap at 1 makes a long frame land on the target. At a speed of 10, a frame of
            // 0.02 s covers 0.2 of the remaining way, while one of 0.2 s would give 2 and is cut
            // to 1.
            transform.SetLocalScale(Lerp(transform.LocalScale(), shrinkScale, std::min(1.0f, shrinkSpeed * step)));
            if (glm::distance(transform.LocalScale(), shrinkScale) < ScaleTolerance) {
                mode = Modes::Follow;
                // Follows in this same frame, so the bubble does not stand still for one more.
                Follow();
            }
            break;
        case Modes::Follow: Follow(); break;
        case Modes::Expand:
            transform.SetLocalScale(Lerp(transform.LocalScale(), Vector3(1), std::min(1.0f, expandSpeed * step)));
            if (glm::distance(transform.LocalScale(), Vector3(1)) < ScaleTolerance) mode = Modes::None;
            break;
    }
}

void QuizBubblesButton::Follow() {
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector2 target = Input::Current().PointerPosition();
    // A finger 100 units away is 25 away after one frame and about 6 after two. The rate is per
    // frame, not per second, and the depth is kept.
    transform.SetPosition({Lerp(Vector2(position), target, FollowRate), position.z});
}

void QuizBubblesButton::PointerDown(const PointerData& /*pointer*/) {
    // Refuses a press while any bubble is held, this one included.
    if (HeldBy() != Hold::Free) {
        Log::Write(this, "ActiveBobble IS set", LogKind::Warning);
        return;
    }
    if (IsDisabled() || IsSelected()) return;
    SetHeld(true);
    Shrink();
}

void QuizBubblesButton::PointerUp(const PointerData& /*pointer*/) {
    switch (HeldBy()) {
        case Hold::Free: Log::Write(this, "No ActiveBobble", LogKind::Warning); return;
        case Hold::Other: Log::Write(this, "ActiveBobble NOT this", LogKind::Warning); return;
        case Hold::This: break;
    }
    if (IsDisabled() || IsSelected()) return;
    ShowPick();
    // Given up before Pop, which ends by reporting the selection, so the panel no longer has a
    // held bubble by then.
    SetHeld(false);
    Pop();
}

// Takes the bubble out of the physics' hands, since Follow sets its position directly. A kinematic
// body still moves by its own velocity, so both velocities are cleared as well.
void QuizBubblesButton::Shrink() {
    mode = Modes::Shrink;
    if (const Ref<RandomForceApplier> drift = GetComponent<RandomForceApplier>()) drift->SetEnabled(false);
    if (const Ref<RigidBody2D> body = RigidBody()) {
        body->BodyType = BodyType2D::Kinematic;
        body->Velocity = Vector2(0);
        body->AngularVelocity = 0;
    }
}

void QuizBubblesButton::Pop() {
    // The bubble stays in the scene until its animation is done, and must not push the others in
    // the meantime.
    if (const Ref<RigidBody2D> body = RigidBody()) body->Simulated = false;
    // Also ends a shrink that is still under way, so a quick tap pops as well as a long hold.
    mode = Modes::Expand;
    const bool correct = IsAnswerCorrect();
    PlayAnimation(correct ? Animations::Positive : Animations::Negative);
    SpawnParticles(correct);
    PlayOnce(impactClips, RandomHelper::Shared().Range(minPitch, maxPitch));
    QuizButton::OnSelect();
}

void QuizBubblesButton::SpawnParticles(bool positive) {
    const Ref<SceneObject>& particles = positive ? positiveParticlesTemplate : negativeParticlesTemplate;
    const Ref<SceneObject> parent = Object().Parent();
    if (!particles || !parent) return;
    // Made beside the bubble rather than under it, so that the burst is not destroyed along with
    // it.
    const Ref<SceneObject> burst = Instantiate(particles, parent);
    burst->GetTransform().SetPosition(GetTransform().Position());
}

void QuizBubblesButton::PlayAnimation(Animations animation) {
    if (!Animator) return;
    switch (animation) {
        case Animations::Wobble: Animator->SetTrigger("Wobble"); break;
        case Animations::Positive: Animator->SetTrigger("Positive"); break;
        case Animations::Negative: Animator->SetTrigger("Negative"); break;
    }
}

// Takes the whole object away, not just this component; what was picked has to be remembered
// elsewhere.
void QuizBubblesButton::AnimationDone() {
    Object().Destroy();
}

void QuizBubblesButton::UpdateInteraction() {
    // Only a disabled bubble that was not picked shows its marks here; a picked one has its
    // verdict from the animation in Pop.
    if (!IsDisabled() || IsSelected()) return;
    if (Animator) Animator->SetEnabled(false);
    const bool correct = IsAnswerCorrect();
    if (positiveMark) positiveMark->SetActive(correct);
    if (negativeMark) negativeMark->SetActive(!correct);
    PlayBurstAudio(correct);
}

void QuizBubblesButton::RandomizeRotation() {
    Vector3 angles = GetTransform().LocalEulerAngles();
    angles.z = static_cast<float>(RandomHelper::Shared().Range(0, 360));
    GetTransform().SetLocalEulerAngles(angles);
}

void QuizBubblesButton::PlayImpactAudio() {
    // Checked before the time is noted, so a muted hit does not use up the delay.
    if (!impactClips || IsMuted()) return;
    const double now = Time::Now();
    // With a delay of 0.2 and a sound at 5.0, a hit at 5.1 is silent and one at 5.3 is heard.
    if (now < lastImpactSound + impactDelay) return;
    lastImpactSound = now;
    PlayOnce(impactClips, RandomHelper::Shared().Range(minPitch, maxPitch));
}

void QuizBubblesButton::PlayBurstAudio(bool positive) {
    PlayOnce(positive ? positiveBurstAudioClip : negativeBurstAudioClip, 1);
}

void QuizBubblesButton::PlayOnce(const std::shared_ptr<AudioClip>& clip, float pitch) {
    const Ref<Praxim::AudioSource> source = AudioSource();
    if (!source || !clip || IsMuted()) return;
    // The bubble has a single source, so a new clip cuts off the one still playing.
    if (source->IsPlaying()) source->Stop();
    source->SetPitch(pitch);
    source->SetClip(clip);
    source->Play();
}

void QuizBubblesButton::OnCollision(const Collision2D& collision) {
    // A held or popping bubble sets its own scale.
    if (mode != Modes::None || !collision.Other || collision.Other->Object().Tag() != BubbleTag) return;
    const double now = Time::Now();
    if (now <= lastcollision + collisionInterval) return;
    const Ref<RigidBody2D> body = RigidBody();
    // A zero velocity has no direction, and normalizing it would divide by zero.
    if (!body || glm::length(body->Velocity) == 0) return;
    // Compares the direction of travel with the reversed normal: 0 degrees when they agree, 90
    // when the bubble slides past. A velocity of (3, 4) and a normal of (0, -1) give a cosine of
    // 0.8, about 37 degrees, which passes a threshold of 30 but not one of 45. The clamp keeps
    // rounding from taking the cosine beyond what acos accepts.
    const float cosine = glm::dot(glm::normalize(body->Velocity), -collision.Normal);
    collisionAngle = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    if (collisionAngle <= angleThreshold) return;
    // Noted only for hits that pass the angle test, so a rejected one does not hold back the next.
    // The sound has its own delay and may stay silent while the punch and the wobble play.
    lastcollision = now;
    if (punchTweenBehaviour) punchTweenBehaviour->Play();
    PlayImpactAudio();
    if (uiWobble) uiWobble->Wobble(wobbleForce);
}

}  // namespace Praxim
