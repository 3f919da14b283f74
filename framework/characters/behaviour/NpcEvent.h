/*
 * Carries news about NPCs and calls from behaviour kernels over the event bus as small typed
 * messages. One family hangs off NpcEvent, so each of its messages names the character concerned,
 * and some add a queue node or a changed property. The other hangs off AIEventMessage, which names
 * a method as text, with an agent or a place for an answer added by its derived types. The
 * messages hold data and no behaviour.
 */
#pragma once

#include "engine/core/Ref.h"
#include "framework/characters/behaviour/AIEvents.h"
#include "framework/characters/behaviour/PropertyBag.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class AIAgent;
class Character;
class QueueNavigationNode;

/// What an NPC did, told on the bus.
struct NpcEvent : EventBus::EventMessage {
    // Declared here and defined further down, because each derives from NpcEvent, which is a
    // complete type only after its closing brace.
    struct QueueEntered;
    struct QueueExited;
    struct EyeContact;
    struct AiNavigationExit;
    struct PropertyChanged;
    struct CharacterSpawned;

    explicit NpcEvent(Ref<Praxim::Character> character) : Character(std::move(character)) {}
    // The member has the same name as its type, so the type is spelled with its namespace here and
    // in the constructors.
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
    // Held by value, so the message keeps its own name and value after the notification that led
    // to it has returned.
    PropertyModifiedEventArgs Args;
};

struct NpcEvent::CharacterSpawned final : NpcEvent {
    using NpcEvent::NpcEvent;
};

/// A kernel's call by a method's name to whoever handles it on the bus.
struct AIEventMessage : EventBus::EventMessage {
    explicit AIEventMessage(std::string method) : Method(std::move(method)) {}
    std::string Method;
};

/// A task's call.
struct AITaskCallbackEventMessage final : AIEventMessage {
    AITaskCallbackEventMessage(std::string method, Ref<AIAgent> agent)
        : AIEventMessage(std::move(method)), Agent(std::move(agent)) {}
    Ref<AIAgent> Agent;
};

/// A callback event's question; handlers answer through the result.
struct AIEventCallbackMessage final : AIEventMessage {
    AIEventCallbackMessage(std::string method, std::shared_ptr<AIEventCallback::CallbackResult> result)
        : AIEventMessage(std::move(method)), Result(std::move(result)) {}
    // Shared between the sender and the handlers, so an answer written by a handler can be read by
    // whoever kept the other pointer.
    std::shared_ptr<AIEventCallback::CallbackResult> Result;
};

}  // namespace Praxim
