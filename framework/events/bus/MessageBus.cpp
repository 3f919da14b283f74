/*
 * Delivers dated messages by kind, in an order that lets handlers change the registrations while
 * they run. An update first applies the queued removals, then takes out the due messages and hands
 * each to its kind's lasting handlers and after them to the one-off ones.
 */
#include "framework/events/bus/MessageBus.h"

#include <algorithm>

namespace Praxim::MessageSystem {

void Delegator::UnRegister(Message::Type type, const Handler& handler) {
    const auto known = delegates.find(type);
    if (known == delegates.end()) return;
    std::vector<Handler>& handlers = known->second;
    if (const auto first = std::ranges::find(handlers, handler); first != handlers.end()) handlers.erase(first);
}

bool Delegator::ContainsDelegate(const Handler& handler) const {
    return std::ranges::any_of(
        delegates, [&](const auto& kind) { return std::ranges::find(kind.second, handler) != kind.second.end(); });
}

void Delegator::Force(Message::Type type, const Value& data) const {
    const auto known = delegates.find(type);
    if (known == delegates.end()) return;
    // A copy, since a handler may register others.
    for (const Handler& handler : std::vector(known->second)) {
        if (handler) handler(data);
    }
}

void MessageBus::Update() {
    // Reaches lasting handlers only; a one-off handler stays registered until its kind is
    // delivered.
    for (const UnregisterEntry& entry : std::exchange(unregisterQueue, {}))
        delegator.UnRegister(entry.Type, entry.Delegate);

    // Taken out at the first message of their kind, so that one registered meanwhile waits for the next update.
    std::map<Message::Type, std::vector<Handler>> oneOffs;
    // The whole batch is taken out beforehand, so a message that a handler sends waits for the
    // next update.
    for (const Message& message : messageBus.OutboundMessages()) {
        const Message::Type type = message.MessageType;
        // With two SCORE messages in one batch, the first moves the list here and both are
        // delivered to it.
        if (!oneOffs.contains(type)) oneOffs[type] = std::exchange(lambdas[type], {});
        delegator.Force(type, message.Data);
        for (const Handler& handler : oneOffs[type]) handler(message.Data);
    }
}

}  // namespace Praxim::MessageSystem
