/*
 * Keeps two lists of missions apart: the manager's templates, compiled from script, and the
 * agent's running copies. SpawnMission recompiles a template's source and hands the copy to the
 * agent, whose OnUpdate drives it until it is done and then ends and drops it. Compile has to run
 * before a mission can be spawned, and the player needs a MissionAgent for it to run on. The
 * manager also keeps the registry of mission items that are looked up by name.
 */
#include "framework/player/missions/MissionManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Resources.h"
#include "framework/player/Player.h"
#include "framework/player/missions/MissionItem.h"
#include "framework/player/missions/ObjectiveCompiler.h"
#include "framework/scene/console/Console.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

// Between phases CurrentPhase is null, and such a mission does not count as in progress; null
// objectives are passed over.
bool IsMissionInProgress(const Mission& mission) {
    const std::shared_ptr<MissionPhase>& phase = mission.CurrentPhase();
    return !mission.IsDone() && phase && std::ranges::any_of(phase->Objectives(), [](const auto& objective) {
        return objective && objective->Status() == MissionObjective::ObjectiveStatus::InProgress;
    });
}

}  // namespace

void MissionAgent::Describe(TypeBuilder<MissionAgent>& type) {
    type.Base<Component>();
}

void MissionAgent::AddMission(std::shared_ptr<Mission> mission) {
    // The mission is in the list before it begins, so code that Begin sets off already finds it
    // among the running ones.
    missions.insert(missions.begin(), mission);
    mission->Begin();
}

void MissionAgent::RemoveMission(std::string_view missionName) {
    const auto found =
        std::ranges::find_if(missions, [&](const auto& mission) { return mission->Name() == missionName; });
    if (found == missions.end()) return;
    // This reference keeps the mission alive after the erase, and End runs once the list no longer
    // holds it.
    const std::shared_ptr<Mission> removed = *found;
    missions.erase(found);
    removed->End();
}

void MissionAgent::RemoveMissions() {
    // The list is emptied first, so a mission that End causes to be added is neither ended here
    // nor lost.
    const std::vector<std::shared_ptr<Mission>> ending = std::exchange(missions, {});
    for (const std::shared_ptr<Mission>& mission : ending) mission->End();
}

void MissionAgent::AddMissionObjective(const std::shared_ptr<Mission>& mission, std::string_view missionObjective) {
    if (!mission) {
        Logger::Error("Add mission objective for null mission", this);
        return;
    }
    if (!mission->CurrentPhase()) {
        Logger::Error("The mission " + mission->Name() + " is between phases: the objective is not added", this);
        return;
    }
    ObjectiveData data;
    // The result is not checked, as TryCompile returns true or throws. A FormatException goes to
    // the caller before the mission is changed.
    ObjectiveCompiler(std::string(Strings::Trim(missionObjective))).TryCompile(data);
    const std::shared_ptr<MissionObjective> objective = MissionObjective::Factory(*mission, data);
    if (!objective) return;
    mission->CurrentPhase()->AddObjective(objective);
    mission->UpdateVisibility();
    Logger::Info("Added mission objective: [" + mission->Name() + "]" + objective->Name().value_or(""), this);
}

std::shared_ptr<Mission> MissionAgent::GetMissionForObjective(std::string_view missionObjective) const {
    if (missionObjective.empty()) {
        Logger::Error("mission-objective name string null", this);
        return nullptr;
    }
    for (const std::shared_ptr<Mission>& mission : missions) {
        for (const std::shared_ptr<MissionPhase>& phase : mission->Phases()) {
            for (const std::shared_ptr<MissionObjective>& objective : phase->Objectives()) {
                // An objective without a name does not match, because an empty optional is unequal
                // to every string.
                if (objective && objective->Name() == missionObjective) return mission;
            }
        }
    }
    return nullptr;
}

bool MissionAgent::IsInMission() const {
    return std::ranges::any_of(missions, [](const auto& mission) { return IsMissionInProgress(*mission); });
}

bool MissionAgent::IsInMission(std::string_view missionName) const {
    return std::ranges::any_of(missions, [&](const auto& mission) { return mission->Name() == missionName; });
}

void MissionAgent::OnUpdate() {
    // The walk goes by index because Update and End may change the list. After an erase the next
    // mission moves into the same slot, so the index stays: with A and B, A done at 0 leaves B at
    // 0. The mission is erased by value, since its place may have shifted during End.
    for (size_t i = 0; i < missions.size();) {
        const std::shared_ptr<Mission> mission = missions[i];
        mission->Update();
        if (!mission->IsDone()) {
            ++i;
            continue;
        }
        mission->End();
        std::erase(missions, mission);
    }
}

void MissionManager::Describe(TypeBuilder<MissionManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("addInteractObjectivesToMap", &MissionManager::addInteractObjectivesToMap)
        .Field("addTalkToObjectivesToMap", &MissionManager::addTalkToObjectivesToMap);
}

void MissionManager::OnAwake() {
    displayObjectives = true;
}

void MissionManager::OnStart() {
    if (Console::Exists()) {
        Console::Instance().AddCommand({"mission:[add|remove];name", {this, &MissionManager::HandleConsoleCommand}});
    }
}

Ref<MissionItem> MissionManager::GetMissionItem(std::string_view itemName) const {
    const auto found =
        std::ranges::find_if(missionItems, [&](const auto& item) { return item && item->Name() == itemName; });
    return found == missionItems.end() ? nullptr : *found;
}

std::vector<Ref<MissionItem>> MissionManager::GetMissionItems(std::string_view itemName) const {
    std::vector<Ref<MissionItem>> items;
    for (const Ref<MissionItem>& item : missionItems) {
        if (item && item->Name() == itemName) items.push_back(item);
    }
    return items;
}

void MissionManager::RegisterItem(Ref<MissionItem> item) {
    missionItems.push_back(std::move(item));
}

void MissionManager::UnregisterItem(const MissionItem& item) {
    Logger::Info("Remove mission item: " + item.Name(), this);
    // Items are told apart by address, so another one with the same name stays. References that
    // have become null are swept out too.
    std::erase_if(missionItems,
                  [&](const Ref<MissionItem>& registered) { return !registered || registered.Get() == &item; });
}

// The method's name hides the class inside MissionManager, hence the qualified
// Praxim::MissionAgent.
Ref<Praxim::MissionAgent> MissionManager::MissionAgent() const {
    const Ref<Player> player = Player::Instance();
    return player ? player->GetComponent<Praxim::MissionAgent>() : nullptr;
}

void MissionManager::Compile(std::string_view script) {
    std::string text(script);
    // Without a script, the packaged text is sought under the lower-cased company name; if that is
    // missing too, the empty text ends in the error below.
    if (text.empty()) {
        const std::optional<std::string> packaged =
            Resources::TryReadText(Strings::ToLowerAscii(App::Info::ClientCompanyName()) + "/Missions");
        text = packaged.value_or("");
        Logger::Info(text, this);
    }
    if (text.empty()) {
        Logger::Error("Missions must be set!", this);
        return;
    }
    try {
        // Compile returns before the first push, so a script that throws adds nothing. Templates
        // are appended without a check for names already present, and lookups take the earliest.
        for (std::shared_ptr<Mission>& mission : MissionCompiler::Compile(text)) missions.push_back(std::move(mission));
    } catch (const FormatException& error) {
        Logger::Error(std::string("The mission script cannot be read: ") + error.what(), this);
    }
}

bool MissionManager::MissionExists(std::string_view missionName) const {
    return std::ranges::any_of(missions, [&](const auto& mission) { return mission->Name() == missionName; });
}

std::shared_ptr<Mission> MissionManager::SpawnMission(std::string_view missionName) {
    Logger::Info("SPAWNING MISSION " + std::string(missionName), this);
    const auto found =
        std::ranges::find_if(missions, [&](const auto& mission) { return mission->Name() == missionName; });
    if (found == missions.end()) {
        Logger::Warning("Could not load mission: " + std::string(missionName), this);
        return nullptr;
    }
    const Ref<Praxim::MissionAgent> agent = MissionAgent();
    if (!agent) {
        Logger::Error("The player has no mission agent to run " + std::string(missionName), this);
        return nullptr;
    }
    // The template itself is not run here: compiling its source again gives objects of their own,
    // so the same mission can be spawned repeatedly from a fresh state.
    std::shared_ptr<Mission> copy = MissionCompiler::Compile((*found)->RawSource()).front();
    agent->AddMission(copy);
    return copy;
}

void MissionManager::AddObjectiveToMission(std::string_view missionName, int phase, std::string_view objective) {
    Logger::Info("Adding objective to mission " + std::string(missionName), this);
    const Ref<Praxim::MissionAgent> agent = MissionAgent();
    if (!agent) return;
    const auto& running = agent->Missions();
    const auto found =
        std::ranges::find_if(running, [&](const auto& mission) { return mission->Name() == missionName; });
    if (found == running.end()) return;
    Logger::Info("Compiling supplied mission data...", this);
    ObjectiveData data;
    // The line is compiled before the phase is checked, so a malformed one throws FormatException
    // even when the phase does not exist either.
    ObjectiveCompiler(std::string(Strings::Trim(objective))).TryCompile(data);
    Logger::Info("Compile succeeded!", this);
    const auto& phases = (*found)->Phases();
    // Phases count from zero: with two of them, 0 and 1 are accepted, while 2 and -1 throw.
    if (phase < 0 || phase >= static_cast<int>(phases.size())) {
        throw ArgumentOutOfRangeException("The mission " + std::string(missionName) + " has no phase " +
                                          std::to_string(phase));
    }
    // An objective added to the phase that runs begins with it, or it would never be counted.
    MissionPhase& target = *phases[static_cast<size_t>(phase)];
    std::shared_ptr<MissionObjective> added = MissionObjective::Factory(**found, data);
    if (target.HasBegun() && (*found)->CurrentPhase().get() == &target) {
        target.AddObjective(std::move(added));
    } else {
        target.AppendObjective(std::move(added));
    }
}

bool MissionManager::HandleConsoleCommand(std::string_view argument) {
    const std::vector<std::string_view> pieces = Strings::Split(argument, ';');
    // "add;Intro" gives the pieces "add" and "Intro"; pieces after the second are ignored. An
    // unknown verb or an unknown name does nothing, and the command still counts as handled.
    if (pieces.size() < 2 || pieces[1].empty()) {
        Logger::Warning("The mission command needs \"add\" or \"remove\", a \";\" and a mission's name", this);
        return true;
    }
    const std::string name(pieces[1]);
    const Ref<Praxim::MissionAgent> agent = MissionAgent();
    if (pieces[0] == "add" && MissionExists(name)) {
        SpawnMission(name);
    } else if (pieces[0] == "remove" && agent && agent->IsInMission(name)) {
        agent->RemoveMission(name);
    }
    return true;
}

}  // namespace Praxim
