#pragma once

#include "engine/core/Ref.h"
#include "framework/characters/behaviour/PropertyBag.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class AIAgent;
class Character;
class QueueNavigationNode;

/// What an NPC did, told on the bus.
struct NpcEvent : EventBus::EventMessage {
    struct QueueEntered;
    struct QueueExited;
    struct EyeContact;
    struct AiNavigationExit;
    struct PropertyChanged;
    struct CharacterSpawned;

    explicit NpcEvent(Ref<Praxim::Character> character) : Character(std::move(character)) {}
    Ref<Praxim::Character> Character;
};

struct NpcEvent::QueueEntered final : NpcEvent {
    QueueEntered(Ref<Praxim::Character> character, Ref<QueueNavigationNode> node)
        : NpcEvent(std::move(character)), QueueNode(std::move(node)) {}
    Ref<QueueNavigationNode> QueueNode;
};

struct NpcEvent::QueueExited final : NpcEvent {
    QueueExited(Ref<Praxim::Character> character, Ref<QueueNavigationNode> node)
        : NpcEvent(std::move(character)), QueueNode(std::move(node)) {}
    Ref<QueueNavigationNode> QueueNode;
};

struct NpcEvent::EyeContact final : NpcEvent {
    using NpcEvent::NpcEvent;
};

struct NpcEvent::AiNavigationExit final : NpcEvent {
    using NpcEvent::NpcEvent;
};

struct NpcEvent::PropertyChanged final : NpcEvent {
    PropertyChanged(Ref<Praxim::Character> character, PropertyModifiedEventArgs args)
        : NpcEvent(std::move(character)), Args(std::move(args)) {}
    PropertyModifiedEventArgs Args;
};

struct NpcEvent::CharacterSpawned final : NpcEvent {
    using NpcEvent::NpcEvent;
};

/// A task's call by name to whoever handles it.
struct AITaskCallbackEventMessage final : EventBus::EventMessage {
    AITaskCallbackEventMessage(std::string method, Ref<AIAgent> agent)
        : Method(std::move(method)), Agent(std::move(agent)) {}
    std::string Method;
    Ref<AIAgent> Agent;
};

}  // namespace Praxim
