/*
 * Turns the distance a character covers into alternating footstep sounds. OnUpdate takes the
 * frame's movement from deltaProvider and counts distanceToNextStepSound down; below zero,
 * PlayStep sounds the foot whose turn it is and StepSize gives the next stretch. At or below the
 * speed threshold it settles the stop once and sets the distance back. Without a provider the
 * movement is 0, so no step sounds.
 */
#include "framework/scene/audio/FootstepAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/player/control/PlayerController.h"

namespace Praxim {

void FootstepAudio::Describe(TypeBuilder<FootstepAudio>& type) {
    type.Base<Component>()
        .Field("normalStepSize", &FootstepAudio::normalStepSize)
        .Field("velocityThreshold", &FootstepAudio::velocityThreshold)
        .Field("isRunningEnabled", &FootstepAudio::isRunningEnabled)
        .Field("runningStepSize", &FootstepAudio::runningStepSize)
        .Field("runningVelocity", &FootstepAudio::runningVelocity)
        .Field("audioPitchMax", &FootstepAudio::audioPitchMax)
        .Field("audioPitchMin", &FootstepAudio::audioPitchMin)
        .Field("stoppingStepVolumeDip", &FootstepAudio::stoppingStepVolumeDip)
        .Field("footStepsSounds", &FootstepAudio::footStepsSounds)
        .Field("audioSourceLeftFoot", &FootstepAudio::audioSourceLeftFoot)
        .Field("audioSourceRightFoot", &FootstepAudio::audioSourceRightFoot);
}

void FootstepAudio::OnCreated() {
    deltaProvider = GetComponent<IDeltaPosition>().Get();
    if (audioSourceLeftFoot) {
        audioSourceLeftFoot->SetPlayWhenEnabled(false);
        audioSourceLeftFoot->SetLoop(false);
    }
}

void FootstepAudio::OnFirstFrame() {
    // A controller added after this component in the scene file is there by now.
    if (!deltaProvider) deltaProvider = GetComponent<IDeltaPosition>().Get();
    distanceToNextStepSound = normalStepSize;
}

float FootstepAudio::ControllerDelta() const {
    return deltaProvider ? glm::length(deltaProvider->DeltaPosition()) : 0.0f;
}

float FootstepAudio::StepSize() const {
    const float moved = ControllerDelta();
    const float deltaTime = Time::DeltaTime();
    if (!isRunningEnabled || moved == 0 || deltaTime <= 0) return normalStepSize;
    // With the default sizes and speeds, 1.15 units a second lies halfway between 0.5 and 1.8 and
    // gives a step of 0.675.
    return glm::mix(normalStepSize, runningStepSize,
                    InverseLerp(velocityThreshold, runningVelocity, moved / deltaTime));
}

void FootstepAudio::OnUpdate() {
    const float moved = ControllerDelta();
    const float deltaTime = Time::DeltaTime();
    controllerDeltaDebug = moved;
    playerWalkSpeedDebug = deltaTime > 0 ? moved / deltaTime : 0;
    // Compares distances, so a frame time of 0 needs no division. With a threshold of 0.5 and a
    // frame of 0.02 seconds, more than 0.01 units counts as walking.
    if (moved > velocityThreshold * deltaTime) {
        distanceToNextStepSound -= moved;
        // At 0.1 units a frame, a distance of 0.35 falls below zero in the fourth frame. If the
        // foot is still busy the distance stays negative, and the next walking frame tries again.
        if (distanceToNextStepSound < 0 && PlayStep(1)) distanceToNextStepSound = StepSize();
        hasStoppingStepSoundPlayed = false;
        return;
    }
    const bool sounding = (audioSourceLeftFoot && audioSourceLeftFoot->IsPlaying()) ||
                          (audioSourceRightFoot && audioSourceRightFoot->IsPlaying());
    if (sounding) {
        // The last step is the stop.
        hasStoppingStepSoundPlayed = true;
    } else if (!hasStoppingStepSoundPlayed) {
        // Tried only once for each stop: the flag is set even if no step could sound.
        PlayStep(stoppingStepVolumeDip);
        hasStoppingStepSoundPlayed = true;
    }
    // Walking again begins with a full normal step, whatever was left of the last one.
    distanceToNextStepSound = normalStepSize;
}

bool FootstepAudio::PlayStep(float volume) {
    const Ref<AudioSource>& foot = alternateIsLeftFoot ? audioSourceLeftFoot : audioSourceRightFoot;
    if (!foot || foot->IsPlaying() || footStepsSounds.empty()) return false;
    Random& random = Engine::Current().State<Random>();
    foot->SetClip(footStepsSounds[random.Range(0, static_cast<int>(footStepsSounds.size()))]);
    foot->SetPitch(random.Range(audioPitchMin, audioPitchMax));
    foot->SetVolume(volume);
    foot->Play();
    // Changes only after a step has sounded, so a busy foot keeps its turn. The right foot is the
    // first.
    alternateIsLeftFoot = !alternateIsLeftFoot;
    return true;
}

}  // namespace Praxim
