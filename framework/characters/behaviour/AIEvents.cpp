/*
 * Tells a watching kernel state whether something has happened or is true now. Two kinds work
 * together: one-shot events listen on the agent between Enter and Exit and keep a flag that a
 * check consumes, while the others look at the world anew on each check. Containers pass the
 * agent, Enter and Exit on to their members and combine their answers. CheckIsActive gives the
 * plain answer; the Inverse setting is exposed through Inverted and is not applied here.
 */
#include "framework/characters/behaviour/AIEvents.h"

#include "engine/core/Logger.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/KernelFields.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"

namespace Praxim {

void AIEventInverseable::Read(KernelFields& fields) {
    AIEvent::Read(fields);
    fields.Bool("Inverse", Inverse);
}

void AIEventContainer::SetAgent(AIAgent& agent) {
    AIEvent::SetAgent(agent);
    // Members use Agent in their own Enter and checks, so they need it before the container is
    // entered.
    for (const auto& event : Events) event->SetAgent(agent);
}

void AIEventContainer::Read(KernelFields& fields) {
    AIEventInverseable::Read(fields);
    fields.Events("Events", Events);
}

void AIEventCustomEvent::Enter() {
    Agent->AddEventListener({this, &AIEventCustomEvent::OnFired}, EventName);
    // Clears what was heard during an earlier watch, so an old firing can't make the event active
    // at once.
    fired = false;
}

void AIEventCustomEvent::Exit() {
    // Names the same object, method and event as Enter did; EventName must therefore not change
    // while the event is being watched.
    Agent->RemoveEventListener({this, &AIEventCustomEvent::OnFired}, EventName);
}

bool AIEventCustomEvent::CheckIsActive() {
    // Reading the flag also clears it. Several firings between two checks count as one.
    return TakeFired();
}

void AIEventCustomEvent::Read(KernelFields& fields) {
    AIEvent::Read(fields);
    fields.Text("EventName", EventName);
}

void AIEventMouse::Read(KernelFields& fields) {
    AIEventCustomEvent::Read(fields);
    fields.Float("InteractionDistance", InteractionDistance);
}

bool AIEventMouse::PlayerWithin() const {
    // A distance of zero or less sets no range; a negative one is no range squared.
    if (InteractionDistance <= 0) return true;
    const std::optional<Vector3> player = Agent->PlayerPosition();
    if (!player) return false;
    const Vector3 d = *player - Agent->GetTransform().Position();
    // Compares squares to spare a root. With a range of 2, a player 1.5 away gives 2.25 < 4 and is
    // within; one at exactly 2 is not. Height counts here.
    return glm::dot(d, d) < InteractionDistance * InteractionDistance;
}

bool AIEventMouse::CheckIsActive() {
    // Heard from afar, it waits for the player to come near.
    if (!PlayerWithin()) return false;
    return TakeFired();
}

bool AIEventMouseDown::CheckIsActive() {
    // The order is the reverse of AIEventMouse: the flag is cleared first, so a press made out of
    // range is used up by this check even though the answer is no.
    return TakeFired() && PlayerWithin();
}

bool AIEventIsMouseOver::CheckIsActive() {
    if (InteractionDistance > 0) {
        const std::optional<Vector3> player = Agent->PlayerPosition();
        if (!player) return false;
        const Vector3 d = *player - Agent->GetTransform().Position();
        if (glm::dot(d, d) >= InteractionDistance * InteractionDistance) return false;
    }
    // A current state rather than a one-shot, so it stays active for as long as the pointer rests
    // on the NPC.
    return Agent->IsMouseOver;
}

void AIEventIsMouseOver::Read(KernelFields& fields) {
    AIEventInverseable::Read(fields);
    fields.Float("InteractionDistance", InteractionDistance);
}

bool AIEventHasTag::CheckIsActive() {
    const Ref<Character> character = Agent->GetCharacter();
    return character && character->HasTag(Tag);
}

void AIEventHasTag::Read(KernelFields& fields) {
    AIEventInverseable::Read(fields);
    fields.Text("Tag", Tag);
}

void AIEventCallback::CallbackResult::Describe(TypeBuilder<CallbackResult>& type) {
    type.Field("IsTrue", &CallbackResult::IsTrue);
}

const Type& AIEventCallback::CallbackResult::GetType() const {
    return TypeOf<CallbackResult>();
}

// Sends out a result object that starts as false and reads it back on return, so only receivers
// that answer during the call count. An empty or unknown target, or no receiver, gives false.
bool AIEventCallback::CheckIsActive() {
    if (Method.empty() || Target.empty()) return false;
    auto result = std::make_shared<CallbackResult>();
    if (Target == "NPC") {
        const Value argument = Value::FromObject(result.get());
        // The argument points at the result without sharing ownership; the local pointer keeps it
        // alive during the call. The bus message below gets the shared pointer itself.
        SendMessage(Agent->Object(), Method, std::span(&argument, 1), MessageReach::Descendants);
    } else if (Target == "Storyline" || Target == "Global") {
        if (Target == "Storyline") Logger::Warning("Using deprecated callback type: " + Target);
        EventBus::Publish<AIEventCallbackMessage>(Method, result);
    } else {
        Logger::Error("Unknown AIEventCallback.Target == : " + Target);
    }
    return result->IsTrue;
}

void AIEventCallback::Read(KernelFields& fields) {
    AIEventInverseable::Read(fields);
    fields.Text("Target", Target);
    fields.Text("Method", Method);
}

bool AIEventPlayerCanInteract::CheckIsActive() {
    const Ref<Player> player = Player::Instance();
    return player && player->CanInteract();
}

bool AIEventPlayerInConversation::CheckIsActive() {
    const Ref<Player> player = Player::Instance();
    return player && player->IsTalking();
}

void AIEventAnd::Enter() {
    for (const auto& event : Events) event->Enter();
}
void AIEventAnd::Exit() {
    for (const auto& event : Events) event->Exit();
}
bool AIEventAnd::CheckIsActive() {
    for (const auto& event : Events)
        if (!event->Evaluate()) return false;
    return true;
}

void AIEventOr::Enter() {
    for (const auto& event : Events) event->Enter();
}
void AIEventOr::Exit() {
    for (const auto& event : Events) event->Exit();
}
bool AIEventOr::CheckIsActive() {
    // Every member is asked, so that a one-shot member heard now is not left to answer later.
    bool active = false;
    // Evaluate stands on the left on purpose: with active first, the || would skip the remaining
    // members after the first hit. Without members the answer is false.
    for (const auto& event : Events) active = event->Evaluate() || active;
    return active;
}

}  // namespace Praxim
