#include "framework/player/missions/ObjectiveKinds.h"

#include "engine/core/Strings.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/reactions/ReactionTriggered.h"

namespace Praxim {
namespace {

std::string WithoutDollars(std::string name) {
    std::erase(name, '$');
    return name;
}

}  // namespace

void TalkToObjective::Begin() {
    MissionObjective::Begin();
    SetCurrentCount(0);
    if (Valid) {
        for (std::string& name : *Valid) name = std::string(Strings::Trim(WithoutDollars(name)));
    }
    if (Invalid) {
        for (std::string& name : *Invalid) name = WithoutDollars(name);
    }
}

void InteractWithObjective::Begin() {
    MissionObjective::Begin();
    Item = WithoutDollars(Item);
    EventBus::Subscribe(this, &InteractWithObjective::Reacted);
}

void InteractWithObjective::End() {
    MissionObjective::End();
    StopListening();
}

void InteractWithObjective::StopListening() {
    EventBus::Unsubscribe(this, &InteractWithObjective::Reacted);
}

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
}

void PickupObjective::End() {
    MissionObjective::End();
    StopListening();
}

void PickupObjective::StopListening() {
    EventBus::Unsubscribe(this, &PickupObjective::Reacted);
}

void PickupObjective::Reacted(ReactionTriggered& reaction) {
    if (reaction.Key != WithoutDollars(Item) || Status() != ObjectiveStatus::InProgress) return;
    CountOne();
    if (IsReached()) Succeed();
}

void PlaceObjective::Begin() {
    MissionObjective::Begin();
    EventBus::Subscribe(this, &PlaceObjective::Reacted);
}

void PlaceObjective::End() {
    MissionObjective::End();
    StopListening();
}

void PlaceObjective::StopListening() {
    EventBus::Unsubscribe(this, &PlaceObjective::Reacted);
}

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

void TriggerObjective::Triggered(Mission::ObjectiveTriggeredEvent& trigger) {
    if (trigger.TriggerName != TriggerName || Status() != ObjectiveStatus::InProgress) return;
    CountOne();
    if (!IsReached()) return;
    status = ObjectiveStatus::Success;
    End();
}

}  // namespace Praxim
