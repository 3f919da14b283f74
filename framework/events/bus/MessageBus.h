#pragma once

#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "engine/reflection/Value.h"
#include "engine/scene/Time.h"

/// A simpler bus than `EventBus`: messages of fixed kinds, which can be dated ahead and are delivered in batches.
namespace Praxim::MessageSystem {

struct Message {
    // clang-format off
    enum class Type {
        INPUT, SOUND, GAME_EVENT, BUTTON_CLICK, DIALOG_START, DIALOG_END, DIALOG_PAUSE, DIALOG_RESUME, DIALOG_TAG,
        DIALOG_FEEDBACK, DIALOG_CONTEXT_FEEDBACK, SCORE, CLICK, POSITIVE_SCORE_RECIEVED, ZERO_SCORE_RECIEVED,
        NEGATIVE_SCORE_RECIEVED, WEB_QUERY, WEB_QUERY_RESULT, GAME_END, PLACED, PLACE_AREA_ENTER, PLACE_AREA_EXIT,
        PLACED_WITH_ERROR, HOVER, NAVIGATION_EXIT, MOUSE_EXIT_CHARACTER, DIALOG_NPC_START_TALK, ENTER_STORE,
        QUESTIONS_COMPLETE, NPC_EYE_CONTACT, OBJECTIVE_TIMED_OUT, TRACKED_NODE, DILEMMA_WRONG, TRIGGER,
        TUTORIAL_STEP, TUTORIAL_DONE, OBJECTIVE_SCORE_ACHIEVED, OBJECTIVE_STARTED, OBJECTIVE_ENDED, START_DRAG,
        END_DRAG, DIALOG_NODE, INTERACTION, MISSION_END, MISSION_START, MISSION_PHASE_BEGIN, MISSION_PHASE_END,
        MISSION_OBJECTIVE_BEGIN, MISSION_OBJECTIVE_UPDATE, MISSION_OBJECTIVE_END, MISSION_OBJECTIVE_TRIGGER,
        PERFECT_DIALOG, CHARACTER_SPAWNED, ACHIEVEMENT_SCORE_CHANGED, ACHIEVEMENT_LEVEL_CHANGED, DISORDER_SHOW,
        DISORDER_HIDE, DISORDER_FIX_FAST, DISORDER_FIX_SLOW, PROPERTY_CHANGED_PLAYER, PROPERTY_CHANGED_NPC,
        ACTIVITY_START, ACTIVITY_END, NPC_TAG_ADDED, PLAYER_TAG_ADDED, NPC_CHECKOUTQUEUE_ENTERED,
        NPC_CHECKOUTQUEUE_EXITED, TASK_GENERIC_COMPLETED, DIRT_SHOW, DIRT_HIDE, RESTOCK_SHOW, RESTOCK_HIDE,
        LIGHT_OFF, LIGHT_ON, TOTAL_SCORE, DIALOG_TAG_INTERACTION, STORY_TAG, TRACKED_TAG,
    };
    // clang-format on

    using TimePoint = std::chrono::system_clock::time_point;

    Message(Type type, Value data) : MessageType(type), Data(std::move(data)) {}
    /// Of the first kind, due at that time.
    Message(Value data, TimePoint arriveAt) : Data(std::move(data)), ArriveAt(arriveAt) {}
    Message(Type type, Value data, TimePoint arriveAt) : MessageType(type), Data(std::move(data)), ArriveAt(arriveAt) {}

    Type MessageType{};
    Value Data;
    TimePoint ArriveAt = Time::UtcNow();
};

/// Messages that wait until they are due. Those due at one time leave in the order in which they came.
template <class T>
class Bus {
public:
    void Enqueue(T message) {
        const auto arriveAt = message.ArriveAt;
        messages.emplace(arriveAt, std::move(message));
    }
    /// Due or not.
    bool HasMessages() const { return !messages.empty(); }
    /// Takes out those that are due, the earliest first.
    std::vector<T> OutboundMessages() {
        std::vector<T> due;
        while (!messages.empty() && messages.begin()->first <= Time::UtcNow()) {
            due.push_back(std::move(messages.extract(messages.begin()).mapped()));
        }
        return due;
    }

private:
    std::multimap<typename T::TimePoint, T> messages;
};

/// The handlers of each kind of message, in the order of their registration.
class Delegator {
public:
    using Handler = ActionOf<const Value&>;

    /// The same handler twice is called twice.
    void Register(Message::Type type, Handler handler) { delegates[type].push_back(std::move(handler)); }
    /// Takes out the first that is equal.
    void UnRegister(Message::Type type, const Handler& handler);
    bool ContainsDelegateType(Message::Type type) const { return delegates.contains(type); }
    /// Under any kind.
    bool ContainsDelegate(const Handler& handler) const;
    /// Calls the kind's handlers whose owners are alive.
    void Force(Message::Type type, const Value& data) const;

private:
    std::map<Message::Type, std::vector<Handler>> delegates;
};

class MessageBus {
public:
    using Handler = Delegator::Handler;

    void Register(Message::Type type, Handler handler) { delegator.Register(type, std::move(handler)); }
    /// For the messages of the next update that has any of that kind.
    void RegisterOneOff(Message::Type type, Handler handler) { lambdas[type].push_back(std::move(handler)); }
    /// Takes effect when the next update begins, so that a handler can unregister itself.
    void UnRegister(Message::Type type, Handler handler) { unregisterQueue.push_back({type, std::move(handler)}); }

    void SendMessage(Message message) { messageBus.Enqueue(std::move(message)); }
    /// Due or not.
    bool HasMessages() const { return messageBus.HasMessages(); }

    /// Delivers the messages that are due, the earliest first. Its owner calls it once a frame.
    void Update();

private:
    struct UnregisterEntry {
        Message::Type Type;
        Handler Delegate;
    };

    Delegator delegator;
    Bus<Message> messageBus;
    std::vector<UnregisterEntry> unregisterQueue;
    std::map<Message::Type, std::vector<Handler>> lambdas;
};

}  // namespace Praxim::MessageSystem
