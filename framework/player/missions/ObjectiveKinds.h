#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/player/missions/Mission.h"

namespace Praxim {

class Transform;
struct ReactionTriggered;

/// Counts finished dialogs with the NPCs it names, or with any NPC it does not exclude.
class TalkToObjective final : public CountedMissionObjective {
public:
    TalkToObjective() : CountedMissionObjective("TalkToObjective") {}

    /// Sets the count to 0 and takes the "$" off the names.
    void Begin() override;

    std::optional<std::vector<std::string>> Valid;
    std::optional<std::vector<std::string>> Invalid;
    std::optional<std::string> TalkAbout;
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

private:
    void Reacted(ReactionTriggered& reaction);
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
