#include "framework/events/bus/MessageBus.h"

#include <algorithm>

namespace Praxim::MessageSystem {

void MessageBus::Update() {
    for (const auto& [type, handler] : std::exchange(unregisterQueue, {})) {
        std::vector<Handler>& handlers = delegates[type];
        if (const auto first = std::ranges::find(handlers, handler); first != handlers.end()) handlers.erase(first);
    }

    Handlers oneOffs;
    for (const Message& message : TakeOutboundMessages()) {
        const Message::Type type = message.MessageType;
        if (!oneOffs.contains(type)) oneOffs[type] = std::exchange(lambdas[type], {});
        for (const Handler& handler : std::vector(delegates[type])) handler(message.Data);
        for (const Handler& handler : oneOffs[type]) handler(message.Data);
    }
}

std::vector<Message> MessageBus::TakeOutboundMessages() {
    std::vector<Message> due;
    while (!messages.empty() && messages.begin()->first <= Time::UtcNow()) {
        due.push_back(std::move(messages.extract(messages.begin()).mapped()));
    }
    return due;
}

}  // namespace Praxim::MessageSystem
