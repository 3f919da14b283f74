#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/components/Highlander.h"
#include "framework/player/missions/Mission.h"

namespace Praxim {

class MissionItem;

/// On the player's object: runs the missions that it is given, newest first, and drops those that are done.
class MissionAgent final : public Component {
public:
    static void Describe(TypeBuilder<MissionAgent>& type);

    const std::vector<std::shared_ptr<Mission>>& Missions() const { return missions; }

    /// Puts it first and begins it.
    void AddMission(std::shared_ptr<Mission> mission);
    /// Ends and drops the first running mission of that name.
    void RemoveMission(std::string_view missionName);
    void RemoveMissions();
    /// Compiles the line into an objective of the mission's current phase, which begins it if the phase has begun.
    void AddMissionObjective(const std::shared_ptr<Mission>& mission, std::string_view missionObjective);
    /// The first running mission that has an objective of that name in any phase.
    std::shared_ptr<Mission> GetMissionForObjective(std::string_view missionObjective) const;
    /// Whether a running mission has an objective in progress.
    bool IsInMission() const;
    bool IsInMission(std::string_view missionName) const;

private:
    void OnUpdate() override;

    std::vector<std::shared_ptr<Mission>> missions;
};

/// The scene's one mission manager: compiles the mission script into templates and spawns running copies of them on
/// the player's mission agent.
class MissionManager final : public Highlander<MissionManager> {
public:
    static void Describe(TypeBuilder<MissionManager>& type);

    /// The agent on the current player's object, or null.
    Ref<Praxim::MissionAgent> MissionAgent() const;

    /// Appends the script's missions as templates. With no text, the client company's packaged "Missions" text is
    /// read. A script that breaks the format adds none of its missions, which is logged.
    void Compile(std::string_view missions = {});
    bool MissionExists(std::string_view missionName) const;
    /// A fresh copy of the template, begun on the agent; null when there is no such template or no agent.
    std::shared_ptr<Mission> SpawnMission(std::string_view missionName);
    /// Appends an objective to a phase of a running mission, without beginning it. Throws
    /// `ArgumentOutOfRangeException` for a phase the mission does not have.
    void AddObjectiveToMission(std::string_view missionName, int phase, std::string_view objective);
    /// The console's "mission:[add|remove];name". Always true, as the console takes a command that ran.
    bool HandleConsoleCommand(std::string_view argument);

    /// The first registered item of that name, or null.
    Ref<MissionItem> GetMissionItem(std::string_view itemName) const;
    /// Every registered item of that name, in registration order.
    std::vector<Ref<MissionItem>> GetMissionItems(std::string_view itemName) const;
    void RegisterItem(Ref<MissionItem> item);
    void UnregisterItem(const MissionItem& item);

    const std::vector<std::shared_ptr<Mission>>& Missions() const { return missions; }
    bool AddInteractObjectivesToMap() const { return addInteractObjectivesToMap; }
    bool AddTalkToObjectivesToMap() const { return addTalkToObjectivesToMap; }
    bool DisplayObjectives() const { return displayObjectives; }

private:
    void OnAwake() override;
    /// Gives the developer console, if there is one, "mission:[add|remove];name".
    void OnStart() override;

    bool addInteractObjectivesToMap = true;
    bool addTalkToObjectivesToMap = false;
    std::vector<Ref<MissionItem>> missionItems;
    std::vector<std::shared_ptr<Mission>> missions;
    bool displayObjectives = false;
};

}  // namespace Praxim
