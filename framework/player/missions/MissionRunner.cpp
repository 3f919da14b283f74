/*
 * Runs one named mission from start to finish, calling BeginMission at the tutorial's end or at
 * once, and listens on the EventBus for the objectives and the end of that mission alone.
 */
#include "framework/player/missions/MissionRunner.h"

#include "engine/core/Logger.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/tutorial/TutorialCoordinator.h"

namespace Praxim {

void MissionRunner::Describe(TypeBuilder<MissionRunner>& type) {
    type.Base<Component>()
        .Field("missionName", &MissionRunner::missionName)
        .Field("tutorial", &MissionRunner::tutorial)
        .Field("onMissionFinished", &MissionRunner::onMissionFinished)
        .Method("BeginMission", &MissionRunner::BeginMission);
}

void MissionRunner::OnFirstFrame() {
    // Subscribed first, because without a tutorial the mission begins within this same method.
    EventBus::Subscribe(this, &MissionRunner::Tally);
    EventBus::Subscribe(this, &MissionRunner::Ended);
    if (tutorial) {
        tutorial->StartTutorial(Action(this, &MissionRunner::BeginMission));
    } else {
        BeginMission();
    }
}

void MissionRunner::BeginMission() {
    // A repeated call spawns nothing more, while a failed one leaves the pointer null and can be
    // tried again.
    if (mission) return;
    MissionManager& manager = MissionManager::Instance();
    // The script is compiled only if the template is missing, as every compile appends its
    // missions again.
    if (!manager.MissionExists(missionName)) manager.Compile();
    mission = manager.SpawnMission(missionName);
    if (!mission) Logger::Error("The scenario's mission " + missionName + " cannot run", this);
}

void MissionRunner::Tally(MissionObjective::ObjectiveEnded& ended) {
    if (!mission || ended.Mission != mission) return;
    ++objectives;
    if (ended.Objective->Status() == MissionObjective::ObjectiveStatus::Success) ++succeeded;
}

void MissionRunner::Ended(Mission::MissionEnded& ended) {
    if (finished || !mission || ended.Mission != mission) return;
    // Set before the event is raised, so listeners already read IsFinished as true.
    finished = true;
    onMissionFinished.Invoke();
}

}  // namespace Praxim
