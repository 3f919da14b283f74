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

    Type MessageType{};
    Value Data;
    std::chrono::system_clock::time_point ArriveAt = Time::UtcNow();
};

class MessageBus {
public:
    using Handler = ActionOf<const Value&>;

    void Register(Message::Type type, Handler handler) { delegates[type].push_back(std::move(handler)); }
    /// For the messages of the next update that has any of that kind.
    void RegisterOneOff(Message::Type type, Handler handler) { lambdas[type].push_back(std::move(handler)); }
    /// Takes effect when the next update begins.
    void UnRegister(Message::Type type, Handler handler) { unregisterQueue.emplace_back(type, std::move(handler)); }

    void SendMessage(Message message) { messages.emplace(message.ArriveAt, std::move(message)); }
    /// Due or not.
    bool HasMessages() const { return !messages.empty(); }

    /// Delivers the messages that are due, the earliest first. Its owner calls it once a frame.
    void Update();

private:
    using Handlers = std::map<Message::Type, std::vector<Handler>>;

    std::vector<Message> TakeOutboundMessages();

    Handlers delegates, lambdas;
    std::multimap<std::chrono::system_clock::time_point, Message> messages;
    std::vector<std::pair<Message::Type, Handler>> unregisterQueue;
};

}  // namespace Praxim::MessageSystem
