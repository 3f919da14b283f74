/*
 * Runs the mission objectives that wait for an event: a finished dialog, a scene reaction or a
 * trigger message. Each Begin calls the base first and subscribes a handler to the EventBus, and
 * each End calls the base and then StopListening, which removes the handler. A handler ignores
 * events that do not match or that arrive while the objective is not in progress; the rest count
 * one or, for a place, succeed at once. Objectives about scene items share MarkedItems, which
 * holds the items and the minimap icon between Begin and End.
 */
#include "framework/player/missions/ObjectiveKinds.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/model/Character.h"
#include "framework/dialog/runtime/DialogCharacter.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/MissionItem.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/scene/reactions/ReactionTriggered.h"

namespace Praxim {
namespace {

// Works on its own copy and drops every dollar sign, not just a leading one: "$Red$Key" becomes
// "RedKey".
std::string WithoutDollars(std::string name) {
    std::erase(name, '$');
    return name;
}

}  // namespace

// The list is replaced even when the mission has not started, so Items() can report the matches
// while they stay inactive and unmarked.
void MarkedItems::Activate(const MissionObjective& objective, const std::string& itemName) {
    items = MissionManager::Instance().GetMissionItems(itemName);
    if (!objective.Mission().IsStarted()) return;
    for (const Ref<MissionItem>& item : items) {
        item->Activate();
        // An objective without a name, or a map setting that is off, skips only the icon; the item
        // above is already active.
        if (!MissionManager::Instance().AddInteractObjectivesToMap() || !objective.Name()) continue;
        // The map keeps the first icon of a name.
        MiniMap::Instance().AddIcon({.Name = *objective.Name(),
                                     .WorldPos = item->GetTransform().Position() + item->MissionMarkerOffset(),
                                     .Texture = MiniMap::Instance().AltenativeMapIcon()});
        // Remembered so that Deactivate removes an icon only if one was asked for here. All items
        // use the objective's name, so one removal is enough.
        iconShown = true;
    }
}

// Can be called again: the flag is cleared at the end, so a second call leaves the map alone.
void MarkedItems::Deactivate(const MissionObjective& objective) {
    for (const Ref<MissionItem>& item : items) {
        if (item) item->Deactivate();
    }
    if (iconShown && objective.Name() && MiniMap::Exists()) MiniMap::Instance().RemoveIcon(*objective.Name());
    iconShown = false;
}

// The names are cleaned in place, before any lookup, because both Prepare and DialogEnded compare
// them with plain archetype names. Dollars go before the trim, so "$ Guard" ends as "Guard".
void TalkToObjective::Begin() {
    MissionObjective::Begin();
    SetCurrentCount(0);
    if (Valid) {
        for (std::string& name : *Valid) name = std::string(Strings::Trim(WithoutDollars(name)));
        for (const std::string& name : *Valid) Prepare(name);
    }
    if (Invalid) {
        for (std::string& name : *Invalid) name = WithoutDollars(name);
    }
    EventBus::Subscribe(this, &TalkToObjective::DialogEnded);
}

// While the mission has no giver, "MissionGiver" is looked up like any other archetype name.
Ref<Character> TalkToObjective::Find(const std::string& name) const {
    if (name == "MissionGiver" && Mission().MissionGiver()) return Mission().MissionGiver();
    return Character::Tracker::Get(name);
}

// A name without a character is logged and skipped; the remaining names are still prepared.
void TalkToObjective::Prepare(const std::string& name) {
    const Ref<Character> character = Find(name);
    if (!character) {
        Logger::Error("TalkObjective did not find '" + name + "'");
        return;
    }
    // The first character found becomes the giver of a mission that has none. With the names
    // "Guard" and "MissionGiver", the second can then resolve to the guard.
    if (!Mission().MissionGiver()) Mission().SetMissionGiver(character);
    character->RequestDialog();
    for (const char* tag : {"before_mission", "HadTalk", "wait"}) character->RemoveTag(tag);
    for (const char* tag : {"in_mission", "WantToTalk"}) character->AddTag(tag);
    // A blank topic leaves the character's default dialog as it is.
    if (TalkAbout && !Strings::Trim(*TalkAbout).empty())
        character->SetDefaultDialog(std::string(Strings::Trim(*TalkAbout)));
    if (MissionManager::Instance().AddTalkToObjectivesToMap() && Mission().IsStarted() && Name()) {
        MiniMap::Instance().AddIcon({.Name = *Name(),
                                     .Texture = MiniMap::Instance().AltenativeMapIcon(),
                                     .TrackTransform = character->GetTransform()});
    }
}

// With names in Valid, only those NPCs count and Invalid is not consulted. Without them, any NPC
// counts unless Invalid lists it, and no character's tags are touched.
void TalkToObjective::DialogEnded(DialogEvent::End& end) {
    if (!end.CurrentNpc || Status() != ObjectiveStatus::InProgress) return;
    const std::string npc = end.CurrentNpc->ArchetypeName();
    if (!Valid || Valid->empty()) {
        if (!Invalid || std::ranges::find(*Invalid, npc) == Invalid->end()) CountOne();
    } else {
        // "MissionGiver" stands for the character that gave the mission, not for whoever talked.
        const Ref<Character> giver = Mission().MissionGiver();
        const bool named = std::ranges::find(*Valid, npc) != Valid->end();
        // If Valid holds only "MissionGiver" and the giver's archetype is "Guard", a dialog that
        // ends with "Guard" counts.
        const bool isGiver =
            giver && giver->Archetype() == npc && std::ranges::find(*Valid, "MissionGiver") != Valid->end();
        if (!named && !isGiver) return;
        // A direct name match takes precedence over the giver. The dialog counts even if the
        // tracker no longer finds the character.
        if (Ref<Character> character = named ? Character::Tracker::Get(npc) : giver) {
            character->RemoveTag("in_mission");
            character->RemoveTag("WantToTalk");
            character->ClearDefaultDialog();
            character->AddTag("after_mission");
        }
        CountOne();
    }
    if (!IsReached()) return;
    Logger::Info(fmt::format("Succeed: {}/{}", CurrentCount(), Count()));
    // Set before End, so the base End already runs with the success in place.
    status = ObjectiveStatus::Success;
    End();
}

void TalkToObjective::End() {
    MissionObjective::End();
    StopListening();
    if (MissionManager::Exists() && MissionManager::Instance().AddTalkToObjectivesToMap() && Name() &&
        MiniMap::Exists()) {
        MiniMap::Instance().RemoveIcon(*Name());
    }
}

void TalkToObjective::StopListening() {
    EventBus::Unsubscribe(this, &TalkToObjective::DialogEnded);
}

void InteractWithObjective::Begin() {
    MissionObjective::Begin();
    // Stored without dollars, so TriggerHandler can compare keys with Item directly.
    Item = WithoutDollars(Item);
    EventBus::Subscribe(this, &InteractWithObjective::Reacted);
    items.Activate(*this, Item);
}

void InteractWithObjective::End() {
    MissionObjective::End();
    items.Deactivate(*this);
    StopListening();
}

void InteractWithObjective::StopListening() {
    EventBus::Unsubscribe(this, &InteractWithObjective::Reacted);
}

// Passes through the virtual TriggerHandler, so a derived objective can change the response and
// keep this subscription.
void InteractWithObjective::Reacted(ReactionTriggered& reaction) {
    TriggerHandler(reaction.Key, reaction.Transform);
}

void InteractWithObjective::TriggerHandler(const std::string& key, const Ref<Transform>& /*transform*/) {
    if (key != Item || Status() != ObjectiveStatus::InProgress) return;
    CountOne();
    if (IsReached()) Succeed();
}

void PickupObjective::Begin() {
    MissionObjective::Begin();
    EventBus::Subscribe(this, &PickupObjective::Reacted);
    items.Activate(*this, WithoutDollars(Item));
}

void PickupObjective::End() {
    MissionObjective::End();
    items.Deactivate(*this);
    StopListening();
}

void PickupObjective::StopListening() {
    EventBus::Unsubscribe(this, &PickupObjective::Reacted);
}

// Item keeps its dollars here, so they are taken off for each comparison, as they were for the
// activation.
void PickupObjective::Reacted(ReactionTriggered& reaction) {
    if (reaction.Key != WithoutDollars(Item) || Status() != ObjectiveStatus::InProgress) return;
    CountOne();
    if (IsReached()) Succeed();
}

void PlaceObjective::Begin() {
    MissionObjective::Begin();
    EventBus::Subscribe(this, &PlaceObjective::Reacted);
    places.Activate(*this, WithoutDollars(Target));
}

void PlaceObjective::End() {
    MissionObjective::End();
    places.Deactivate(*this);
    StopListening();
}

void PlaceObjective::StopListening() {
    EventBus::Unsubscribe(this, &PlaceObjective::Reacted);
}

// There is no count: the first matching reaction of the target finishes the objective.
void PlaceObjective::Reacted(ReactionTriggered& reaction) {
    if (reaction.Key == WithoutDollars(Target) && Status() == ObjectiveStatus::InProgress) Succeed();
}

void TriggerObjective::Begin() {
    MissionObjective::Begin();
    EventBus::Subscribe(this, &TriggerObjective::Triggered);
}

void TriggerObjective::End() {
    MissionObjective::End();
    StopListening();
}

void TriggerObjective::StopListening() {
    EventBus::Unsubscribe(this, &TriggerObjective::Triggered);
}

// The name is compared exactly as stored, dollars included.
void TriggerObjective::Triggered(Mission::ObjectiveTriggeredEvent& trigger) {
    if (trigger.TriggerName != TriggerName || Status() != ObjectiveStatus::InProgress) return;
    CountOne();
    if (!IsReached()) return;
    status = ObjectiveStatus::Success;
    End();
}

}  // namespace Praxim
