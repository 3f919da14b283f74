#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "framework/player/missions/Mission.h"

namespace Praxim {

class TutorialCoordinator;

/// A scenario's course from its scene: the movement tutorial first, when there is one, then the named mission of the
/// module's script on the player's agent; it says when that mission is over and how many of its objectives
/// succeeded.
class MissionRunner final : public Component {
public:
    static void Describe(TypeBuilder<MissionRunner>& type);

    /// Compiles the script and spawns the mission, which the tutorial's end also does.
    void BeginMission();

    const std::shared_ptr<Praxim::Mission>& Mission() const { return mission; }
    bool IsFinished() const { return finished; }
    int Succeeded() const { return succeeded; }
    int Objectives() const { return objectives; }

    /// Raised once, when the mission is done.
    EngineEvent<> onMissionFinished;
    std::string missionName;
    Ref<TutorialCoordinator> tutorial;

private:
    void OnFirstFrame() override;
    void Tally(MissionObjective::ObjectiveEnded& ended);
    void Ended(Mission::MissionEnded& ended);

    std::shared_ptr<Praxim::Mission> mission;
    bool finished = false;
    int succeeded = 0;
    int objectives = 0;
};

}  // namespace Praxim
