/*
 * Runs an NPC's behaviour: each frame moves the agent's clock, ticks its kernel and fires the
 * timers that fell due as named events. Kernel code acts back through the agent, which keeps the
 * navigation target until a move is asked for and passes movement and gaze on to the
 * CharacterSetup. The kernel is fetched at creation but started on the first frame, when the agent
 * also subscribes to dialogs, which pause and resume it. The list of agents, the game properties
 * and the pause flag are shared through the current engine.
 */
#include "framework/characters/behaviour/AIAgent.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/MotionAnimator.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"

namespace Praxim {
namespace {

struct AgentRegistry {
    std::vector<Ref<AIAgent>> agents;
    PropertyBag gameProperties;
    bool paused = false;
};

AgentRegistry& Agents() {
    return Engine::Current().State<AgentRegistry>();
}

}  // namespace

// Handed out by reference, so callers both read and set the shared flag through it.
bool& AIAgent::Global::Paused() {
    return Agents().paused;
}

void AIAgent::Describe(TypeBuilder<AIAgent>& type) {
    type.Base<Component>()
        .Field("brainName", &AIAgent::brainName)
        .Field("debugLevel", &AIAgent::debugLevel)
        .Field("debug", &AIAgent::debug)
        .Field("debugInfo", &AIAgent::debugInfo);
}

AIAgent::AIAgent() : properties(std::make_unique<PropertyBag>()) {}
// Defined here because the header only declares AIKernel, and the unique_ptr needs the complete
// type to delete it.
AIAgent::~AIAgent() = default;

const std::vector<Ref<AIAgent>>& AIAgent::AllAgents() {
    return Agents().agents;
}

PropertyBag& AIAgent::GameProperties() {
    return Agents().gameProperties;
}

void AIAgent::OnCreated() {
    // The agent listens to its own bag, so that changes go out on the bus as NPC events.
    properties->SubscribePropertyModified({this, &AIAgent::OnPropertyModified});
    Agents().agents.emplace_back(this);
    lockedToPlayer = false;
    IsMouseOver = false;
    navNodesManager = Scenes::FindComponent<NavigationNodes>();
    characterSetup = GetComponent<CharacterSetup>();
    animator = GetComponent<MotionAnimator>();
    // Not every NPC is animated: one without an animator behaves all the same.
    if (animator) animator->SetFloat("Speed", 0.0f);
    brain = AIKernels::Get(brainName);
    requestedBrain = brainName;
}

void AIAgent::OnFirstFrame() {
    // The brain name may come from the scene file after creation.
    if (requestedBrain != brainName) {
        brain = AIKernels::Get(brainName);
        requestedBrain = brainName;
    }
    if (debugLevel >= DebugLevel::Info && brain) Logger::Info("LOADED KERNEL: " + brainName + " AIKernel", this);
    if (brain) {
        // The kernel gets its agent before it is initialized and started; PerformBrainTransplant
        // keeps the same order.
        brain->SetAgent(*this);
        brain->InitializeKernel();
        brain->StartKernel();
    }
    // There may be no player yet; OnTap and StartLookAt try again when none is set.
    SetCurrentPlayer(Player::Instance());
    EventBus::Subscribe<DialogEvent::Start>({this, [this](DialogEvent::Start& m) { OnDialogStarted(m); }});
    EventBus::Subscribe<DialogEvent::Resume>({this, [this](DialogEvent::Resume& m) { OnDialogStarted(m); }});
    EventBus::Subscribe<DialogEvent::End>({this, [this](DialogEvent::End& m) { OnDialogEnded(m); }});
}

void AIAgent::OnDestroyed() {
    // References that have gone null are swept out along with this agent.
    std::erase_if(Agents().agents, [this](const Ref<AIAgent>& agent) { return !agent || agent == this; });
}

void AIAgent::OnUpdate() {
    // A time scale of 0 stops the kernel as well, whereas the global pause still lets it tick.
    if (Time::Scale() == 0) return;
    Advance(Time::DeltaTime());
}

// The clock moves before the kernel ticks and timers are checked after it, so a timer of 0 seconds
// started during the tick fires in the same call: at 10.0 with a step of 0.5 it is due at 10.5,
// which is now. The pause flag is read once, so a kernel that pauses the game in its tick holds
// back the timers only from the next call.
void AIAgent::Advance(float deltaTime) {
    const bool paused = Global::Paused();
    if (!paused) gameTime += deltaTime;
    if (brain) {
        brain->Tick();
        if (debug) debugInfo = brain->DescribeRunningStates();
    }
    if (paused || timedEvents.empty()) return;
    // Due names fire in the map's name order, not by due time: "a" due at 10.0 comes before "b"
    // due at 9.8. Once collected here, a timer fires even if a listener before it stops it.
    dueTimers.clear();
    for (const auto& [name, due] : timedEvents)
        if (due <= gameTime) dueTimers.push_back(name);
    // Gone before they fire: a listener that starts its timer again starts one for the next frames to examine.
    for (const std::string& name : dueTimers) timedEvents.erase(name);
    for (const std::string& name : dueTimers) FireEvent(name);
}

void AIAgent::LogVerbose(std::string_view text, const std::string& name) const {
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info(std::string(text) + name, this);
}

void AIAgent::FireEvent(const std::string& name) {
    LogVerbose("Firing Event: ", name);
    const auto found = eventListeners.find(name);
    if (found == eventListeners.end()) return;
    // A copy, so that listeners can add or remove listeners while the event runs; such changes
    // count from the next firing.
    const std::vector<Listener> listeners = found->second;
    for (const Listener& listener : listeners) listener(name);
}

void AIAgent::FireGlobalEventStatic(const std::string& name) {
    // Copied because a listener may create or destroy agents. New ones miss this event, and
    // references that became null are skipped.
    const std::vector<Ref<AIAgent>> agents = AllAgents();
    for (const Ref<AIAgent>& agent : agents)
        if (agent) agent->FireEvent(name);
}

void AIAgent::AddEventListener(Listener listener, const std::string& name) {
    LogVerbose("Adding Event Listener: ", name);
    eventListeners[name].push_back(std::move(listener));
}

// Takes out one entry at most, so a listener added twice has to be removed twice.
void AIAgent::RemoveEventListener(const Listener& listener, const std::string& name) {
    LogVerbose("Removing Event Listener: ", name);
    const auto found = eventListeners.find(name);
    if (found == eventListeners.end()) return;
    const auto first = std::ranges::find(found->second, listener);
    if (first != found->second.end()) found->second.erase(first);
}

// A name has one timer, and starting it again replaces the due time: 5 seconds started at 12 fall
// due at 17, but restarted at 15 they fall due at 20. The time is on the agent's clock, so a pause
// puts the event off.
void AIAgent::StartEventTimer(const std::string& name, float seconds) {
    timedEvents[name] = gameTime + seconds;
}

void AIAgent::StopEventTimer(const std::string& name) {
    timedEvents.erase(name);
}

void AIAgent::LeaveNode() {
    if (CurrentNavigationNode) CurrentNavigationNode->RemoveAgent(*this);
}

bool AIAgent::SetNavigationTarget(std::string_view name, bool align) {
    if (Strings::ToLowerAscii(name) == "player") {
        const Ref<Player> player = Player::Instance();
        if (!player) return false;
        // The transform is kept rather than a position, so MoveToNavigationTarget reads where the
        // player stands at the time of that call.
        CurrentNavigationTransform = &player->GetTransform();
        CurrentNavigationVector = {};
        return true;
    }
    // Searched again while there is none, as the scene may have had no nodes when the agent was
    // created.
    if (!navNodesManager) navNodesManager = Scenes::FindComponent<NavigationNodes>();
    const Ref<NavigationNode> node = navNodesManager ? navNodesManager->FindRandomNodeByAlias(name, *this) : nullptr;
    if (!node) return false;
    SetTargetNavigationNode(*node);
    // Set after the node, because SetTargetNavigationNode leaves this flag as it was.
    alignWithTarget = align;
    return true;
}

// The old node is left first, since LeaveNode goes by CurrentNavigationNode, which the next line
// overwrites.
void AIAgent::SetTargetNavigationNode(NavigationNode& node) {
    LeaveNode();
    CurrentNavigationNode = &node;
    node.AddAgent(*this);
    CurrentNavigationTransform = &node.GetTransform();
    CurrentNavigationVector = {};
    CurrentNavigationDirection.reset();
}

void AIAgent::SetNavigationTarget(Vector3 position) {
    LeaveNode();
    // Without a transform the move falls back on the vector, so both are set together.
    CurrentNavigationTransform = nullptr;
    CurrentNavigationVector = position;
    CurrentNavigationDirection.reset();
    alignWithTarget = false;
}

void AIAgent::SetNavigationTargetAndDir(Vector3 position, Vector3 direction) {
    // This call clears the direction, so the new one has to be stored after it.
    SetNavigationTarget(position);
    CurrentNavigationDirection = direction;
}

void AIAgent::MoveToNavigationTarget() {
    if (!characterSetup) characterSetup = GetComponent<CharacterSetup>();
    if (!characterSetup) {
        Logger::Error("Need CharacterSetup to navigate!", this);
        return;
    }
    // Alignment to a transform comes first. Otherwise the goal is the transform's position, or the
    // stored vector without one, and a stored direction decides whether the character also turns
    // at the end.
    if (alignWithTarget && CurrentNavigationTransform) {
        characterSetup->MoveToNavigationTargetAndAlign(*CurrentNavigationTransform);
        return;
    }
    const Vector3 goal = CurrentNavigationTransform ? CurrentNavigationTransform->Position() : CurrentNavigationVector;
    if (CurrentNavigationDirection) {
        characterSetup->MoveToNavigationTargetAndAlign(goal, *CurrentNavigationDirection);
    } else {
        characterSetup->MoveToNavigationTarget(goal);
    }
}

void AIAgent::StopMoving() {
    if (!characterSetup) {
        Logger::Error("Need CharacterSetup to do that!", this);
        return;
    }
    characterSetup->StopMoving();
}

void AIAgent::StartLookAt(std::string_view name) {
    if (!characterSetup) {
        Logger::Error("Need CharacterSetup to do that!", this);
        return;
    }
    if (Strings::ToLowerAscii(name) == "player" && !currentPlayer) SetCurrentPlayer(Player::Instance());
    // The getter captures nothing and looks the player up whenever it is called, so it follows a
    // change of player. It gives the head if there is one, else the player's own transform, and
    // null without a player.
    characterSetup->StartLookAt(CharacterSetup::LookAtGetter([] {
        const Ref<Player> player = Player::Instance();
        return player ? Ref<Transform>(player->Head() ? player->Head() : Ref<Transform>(&player->GetTransform()))
                      : Ref<Transform>();
    }));
}

void AIAgent::StopLookAt() {
    if (!characterSetup) {
        Logger::Error("Need CharacterSetup to do that!", this);
        return;
    }
    characterSetup->StopLookAt();
}

void AIAgent::EnableDialog(const std::string& dialogName) {
    if (const Ref<Character> character = GetCharacter()) character->SetDefaultDialog(dialogName);
}

void AIAgent::DisableDialog() {
    if (const Ref<Character> character = GetCharacter()) character->ClearDefaultDialog();
}

void AIAgent::PauseBrain() {
    if (brain) brain->PauseKernel();
}

void AIAgent::ResumeBrain() {
    if (brain) brain->ResumeKernel();
}

void AIAgent::StopOtherStates(AIState& state) {
    if (brain) brain->StopOtherStates(state);
}

void AIAgent::PerformBrainTransplant(std::unique_ptr<AIKernel> kernel) {
    if (!kernel) {
        Logger::Error("Lobotimization is not supported.", this);
        return;
    }
    // The old kernel is paused before the new one starts, but it stays in place until the move at
    // the end, which destroys it. Until then Brain() still gives the old one.
    if (brain) brain->PauseKernel();
    kernel->SetAgent(*this);
    kernel->InitializeKernel();
    kernel->StartKernel();
    brain = std::move(kernel);
}

// While locked, SetCurrentPlayer writes to pendingPlayer and the current player stays. Locking
// copies the current player there, so unlocking without a change in between keeps the same player.
// Unlocking an agent that is not locked changes nothing.
void AIAgent::LockToCurrentPlayer(bool locked) {
    if (locked) {
        lockedToPlayer = true;
        pendingPlayer = currentPlayer;
        return;
    }
    if (lockedToPlayer) currentPlayer = pendingPlayer;
    lockedToPlayer = false;
}

void AIAgent::SetCurrentPlayer(Ref<Player> player) {
    (lockedToPlayer ? pendingPlayer : currentPlayer) = std::move(player);
}

void AIAgent::OnTap() {
    // The player is filled in before the event, so that listeners can already ask for it.
    if (!currentPlayer) SetCurrentPlayer(Player::Instance());
    FireEvent(std::string(EventNames::TOUCH_TAP));
}

void AIAgent::OnTouchEnd() {
    LogVerbose("OnTouchEnd() ", Object().Name());
}

// The player scope has no bag while there is no player; then the setters do nothing and the
// getters give 0, false or an empty string.
PropertyBag* AIAgent::Bag(GamePropertyType scope) {
    switch (scope) {
        case GamePropertyType::Character: return properties.get();
        case GamePropertyType::Player: {
            const Ref<Player> player = Player::Instance();
            return player ? &player->Properties() : nullptr;
        }
        case GamePropertyType::Game: return &GameProperties();
    }
    Logger::Error(fmt::format("Unknown property type {}", static_cast<int>(scope)), this);
    return nullptr;
}

// Each setter stores the value before it notifies, so that whoever is told finds the new value in
// the bag. The text is moved only in its last use.
void AIAgent::SetProperty(GamePropertyType scope, std::string_view name, std::string value) {
    if (PropertyBag* bag = Bag(scope)) {
        bag->SetProperty(name, value);
        bag->Notify(name, std::move(value));
    }
}
void AIAgent::SetProperty(GamePropertyType scope, std::string_view name, float value) {
    if (PropertyBag* bag = Bag(scope)) {
        bag->SetProperty(name, value);
        bag->Notify(name, value);
    }
}
void AIAgent::SetProperty(GamePropertyType scope, std::string_view name, bool value) {
    if (PropertyBag* bag = Bag(scope)) {
        bag->SetProperty(name, value);
        bag->Notify(name, value);
    }
}
float AIAgent::GetFloatProperty(GamePropertyType scope, std::string_view name) {
    const PropertyBag* bag = Bag(scope);
    return bag ? bag->GetFloat(name) : 0;
}
int AIAgent::GetIntProperty(GamePropertyType scope, std::string_view name) {
    const PropertyBag* bag = Bag(scope);
    return bag ? bag->GetInt(name) : 0;
}
bool AIAgent::GetBoolProperty(GamePropertyType scope, std::string_view name) {
    const PropertyBag* bag = Bag(scope);
    return bag && bag->GetBool(name);
}
std::string AIAgent::GetStringProperty(GamePropertyType scope, std::string_view name) {
    const PropertyBag* bag = Bag(scope);
    return bag ? bag->GetString(name) : std::string();
}

Ref<Character> AIAgent::GetCharacter() const {
    return GetComponent<Character>();
}

// The player the agent attends to goes before the global one.
std::optional<Vector3> AIAgent::PlayerPosition() const {
    const Ref<Player> player = currentPlayer ? currentPlayer : Player::Instance();
    if (!player) return std::nullopt;
    return player->GetTransform().Position();
}

void AIAgent::OnPropertyModified(PropertyBag&, const PropertyModifiedEventArgs& args) {
    EventBus::Publish<NpcEvent::PropertyChanged>(GetCharacter(), args);
}

// Bus messages reach agents outside the dialog too, so each checks for itself. A message of
// another kind, one without a list of participants, or an agent without a dialog character counts
// as not taking part.
bool AIAgent::TakesPart(const DialogEvent& message) const {
    const auto* event = dynamic_cast<const DialogEvent::DialogCharacterEvent*>(&message);
    const Ref<DialogCharacter> character = CharacterInDialog::Of(GetCharacter());
    if (!event || !character || !event->ParticipantNpcs) return false;
    return std::ranges::any_of(*event->ParticipantNpcs, [&](const Ref<DialogCharacter>& c) { return c == character; });
}

// Serves both start and resume. Only the kernel is paused: the agent's clock runs on, so its
// timers can still fire during the dialog.
void AIAgent::OnDialogStarted(DialogEvent& message) {
    if (!TakesPart(message)) return;
    if (characterSetup) characterSetup->StopMoving();
    PauseBrain();
}

// Only the kernel is resumed; the walk that the dialog stopped is not taken up again here.
void AIAgent::OnDialogEnded(DialogEvent& message) {
    if (TakesPart(message)) ResumeBrain();
}

}  // namespace Praxim
