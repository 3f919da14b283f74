#pragma once

#include "framework/player/missions/Mission.h"
#include "framework/player/story/Storyboard.h"

namespace Praxim {

class TextGraphic;

/// The storyboard's frame while the learner plays a phase of the mission: the view over the scene.
class MissionPlayFrame final : public StoryboardFrame {
public:
    static void Describe(TypeBuilder<MissionPlayFrame>& type);

    void Enter() override {}
    void Exit() override {}
};

/// The storyboard's frame between two phases of the mission: what was done, and what comes next.
class MissionInterludeFrame final : public StoryboardFrame {
public:
    static void Describe(TypeBuilder<MissionInterludeFrame>& type);

    /// Shows the objectives of the phase that comes after the given one.
    void SetFinishedPhase(const MissionPhase& phase);
    void Enter() override;
    void Exit() override {}

    Ref<TextGraphic> nextText;

private:
    std::string next;
};

/// Changes the storyboard's frames with the mission: to the interlude when a phase that has a successor ends, back
/// to play when the next one begins.
class MissionStoryboardDriver final : public Component {
public:
    static void Describe(TypeBuilder<MissionStoryboardDriver>& type);

private:
    void OnCreated() override;
    void PhaseEnded(MissionPhase::MissionPhaseEnded& ended);
    void PhaseBegan(MissionPhase::MissionPhaseBegan& began);
};

}  // namespace Praxim
