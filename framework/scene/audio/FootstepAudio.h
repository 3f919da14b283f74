#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class AudioClip;
class AudioSource;
class IDeltaPosition;

/// Steps that sound under a walking character, one foot after the other, spaced by the distance it covers (wider
/// when it runs, where that is on), and one softer step when it comes to a stop. The movement comes from the
/// controller on the same object.
class FootstepAudio final : public Component {
public:
    static void Describe(TypeBuilder<FootstepAudio>& type);

    /// How far the character moved in the last frame.
    float ControllerDelta() const;
    float StepSize() const;

    float normalStepSize = 0.35f;
    /// Units a second above which the character counts as moving.
    float velocityThreshold = 0.5f;
    bool isRunningEnabled = false;
    float runningStepSize = 1;
    float runningVelocity = 1.8f;
    float audioPitchMax = 1.2f;
    float audioPitchMin = 0.8f;
    /// The volume of the step on stopping.
    float stoppingStepVolumeDip = 0.2f;
    std::vector<std::shared_ptr<AudioClip>> footStepsSounds;
    Ref<AudioSource> audioSourceLeftFoot;
    Ref<AudioSource> audioSourceRightFoot;

    /// For a look while tuning: the last frame's distance and speed.
    float controllerDeltaDebug = 0;
    float playerWalkSpeedDebug = 0;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    /// Whether a step sounded: the foot's source may still be busy with the last one.
    bool PlayStep(float volume);

    IDeltaPosition* deltaProvider = nullptr;
    float distanceToNextStepSound = 0;
    /// Set at first: a character that has not walked yet has no step to stop on.
    bool hasStoppingStepSoundPlayed = true;
    bool alternateIsLeftFoot = false;
};

}  // namespace Praxim
