#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/dialog/events/DialogEvents.h"
#include "framework/player/missions/Mission.h"

namespace Praxim {

class Character;
class MissionItem;
class Transform;
struct ReactionTriggered;

/// The scene's mission items of one name, clickable and marked while an objective names them.
class MarkedItems {
public:
    /// Activates the registered items of that name and puts the objective's icon on the minimap at the first.
    void Activate(const MissionObjective& objective, const std::string& itemName);
    /// Deactivates them and takes the icon off.
    void Deactivate(const MissionObjective& objective);

    const std::vector<Ref<MissionItem>>& Items() const { return items; }

private:
    std::vector<Ref<MissionItem>> items;
    bool iconShown = false;
};

/// Counts finished dialogs with the NPCs it names, or with any NPC it does not exclude.
class TalkToObjective final : public CountedMissionObjective {
public:
    TalkToObjective() : CountedMissionObjective("TalkToObjective") {}

    /// Sets the count to 0, takes the "$" off the names and readies their characters to talk.
    void Begin() override;
    void End() override;
    void StopListening() override;

    std::optional<std::vector<std::string>> Valid;
    std::optional<std::vector<std::string>> Invalid;
    std::optional<std::string> TalkAbout;

private:
    /// The mission's giver for "MissionGiver", else the first active character of that archetype.
    Ref<Character> Find(const std::string& name) const;
    void Prepare(const std::string& name);
    void DialogEnded(DialogEvent::End& end);
};

/// Counts the reactions of the scene's mission items of a name.
class InteractWithObjective : public CountedMissionObjective {
public:
    InteractWithObjective() : CountedMissionObjective("InteractWithObjective") {}

    void Begin() override;
    void End() override;
    void StopListening() override;
    /// A reaction of the key counts one.
    virtual void TriggerHandler(const std::string& key, const Ref<Transform>& transform);

    std::string Item;
    const std::vector<Ref<MissionItem>>& MissionItems() const { return items.Items(); }

private:
    void Reacted(ReactionTriggered& reaction);

    MarkedItems items;
};

/// Done once the item has been picked up: its reaction fired as many times as the count asks.
class PickupObjective final : public CountedMissionObjective {
public:
    PickupObjective() : CountedMissionObjective("PickupObjective") {}

    void Begin() override;
    void End() override;
    void StopListening() override;

    std::string Item;

private:
    void Reacted(ReactionTriggered& reaction);

    MarkedItems items;
};

/// Done once the item has been placed: the reaction of the place fired.
class PlaceObjective final : public MissionObjective {
public:
    PlaceObjective() : MissionObjective("PlaceObjective") {}

    void Begin() override;
    void End() override;
    void StopListening() override;

    std::string Item;
    std::string Target;

private:
    void Reacted(ReactionTriggered& reaction);

    MarkedItems places;
};

/// Counts the trigger messages of its name that scene scripts publish.
class TriggerObjective final : public CountedMissionObjective {
public:
    TriggerObjective() : CountedMissionObjective("TriggerObjective") {}

    void Begin() override;
    void End() override;
    void StopListening() override;

    std::string TriggerName;

private:
    void Triggered(Mission::ObjectiveTriggeredEvent& trigger);
};

}  // namespace Praxim
