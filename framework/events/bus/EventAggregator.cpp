#include "framework/events/bus/EventAggregator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ClassName.h"
#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"

namespace Praxim::EventBus {
namespace {

constexpr std::string_view AggregatorName = "EventMessageAggregator";

EventMessage& RequireMessage(EventMessage* message) {
    if (!message) throw ArgumentNullException("eventObject");
    return *message;
}

}  // namespace

/// The handlers of one message class. A delivery walks a snapshot, so that handlers may come and go meanwhile.
class EventAggregator::EventChannel {
public:
    using List = std::vector<std::shared_ptr<Subscription>>;

    explicit EventChannel(const MessageClass& type) : type(type) {}

    /// Returns whether the message reached anyone.
    bool Publish(EventMessage& message) const {
        bool reached = false;
        for (const auto snapshot = subscriptions; const auto& subscription : *snapshot) {
            if (!subscription->IsAlive()) continue;
            reached = true;
            subscription->Deliver(message);
        }
        return reached;
    }

    void Add(std::shared_ptr<Subscription> subscription) {
        Remove(*subscription);
        subscriptions->push_back(std::move(subscription));
    }

    /// Also drops those that have ended.
    void Remove(const Subscription& subscription) {
        if (subscriptions.use_count() > 1) subscriptions = std::make_shared<List>(*subscriptions);
        std::erase_if(*subscriptions, [&](const auto& each) { return !each->IsAlive() || each->Equals(subscription); });
    }

    void Clear() { subscriptions = std::make_shared<List>(); }

    const MessageClass& type;

private:
    std::shared_ptr<List> subscriptions = std::make_shared<List>();
};

/// Counts a publish as under way, however it ends.
class EventAggregator::PublishScope {
public:
    explicit PublishScope(int& count) : count(count) {
        if (count >= MaxLocallyNestedEventCallCount) {
            throw EventNestingTooDeepException(
                "Too many nested calls on this event-bus, possible infinite event loop.");
        }
        ++count;
    }
    PublishScope(const PublishScope&) = delete;
    PublishScope& operator=(const PublishScope&) = delete;
    ~PublishScope() { --count; }

private:
    int& count;
};

EventAggregator& EventAggregator::Current() {
    return Engine::Current().State<EventAggregator>();
}

void EventAggregator::Publish(EventMessage* eventObject, const MessageClass& as) {
    EventMessage& message = RequireMessage(eventObject);
    if (Allow(DebugLevel, DebugLevel::Info)) {
        Logger::Info(fmt::format("{}.Publish<{}> => {}", AggregatorName, FullClassName(as.id), message.ToString()));
    }
    OnBeforePublishInvoke(message);

    const auto channels = GetEventChannelsForType(message);
    bool reached = false;
    for (const PublishScope scope(localNestedEventCallCount); const auto& channel : *channels) {
        if (Allow(DebugLevel, DebugLevel::Verbose)) {
            Logger::Info(
                fmt::format("Publishing {} on channel {}", FullClassName(as.id), FullClassName(channel->type.id)));
        }
        try {
            reached |= channel->Publish(message);
        } catch (...) {
            throw Exception(fmt::format("An event-handler of type {} threw an exception. Fix this exception to allow "
                                        "events of this type to be fired.",
                                        ShortClassName(channel->type.id)),
                            std::current_exception());
        }
    }
    if (channels->empty() || (!reached && message.AwaitsAnswer())) OnMessageTypeHasNoSubscribers(message, as);
}

void EventAggregator::PublishExclusive(EventMessage* eventObject, const MessageClass& as) {
    EventMessage& message = RequireMessage(eventObject);
    Trace("PublishExclusive", as);
    if (const auto channel = TryGetEventChannel(as)) {
        OnBeforePublishInvoke(message);
        const PublishScope scope(localNestedEventCallCount);
        if (channel->Publish(message) || !message.AwaitsAnswer()) return;
    }
    OnMessageTypeHasNoSubscribers(message, as);
}

void EventAggregator::Subscribe(const MessageClass& to, Subscription* subscription, std::string_view operation) {
    std::shared_ptr<Subscription> owned(subscription);
    Trace(operation, to);
    GetOrCreateChannel(to)->Add(std::move(owned));
}

void EventAggregator::AddOneTimeHandler(const MessageClass& to, Subscription* subscription) {
    std::shared_ptr<Subscription> owned(subscription);
    GetOrCreateChannel(to)->Add(std::move(owned));
}

void EventAggregator::Unsubscribe(const MessageClass& from, const Subscription& subscription) {
    Trace("Unsubscribe", from);
    if (const auto channel = TryGetEventChannel(from)) channel->Remove(subscription);
}

void EventAggregator::UnsubscribeAllOfType(const MessageClass& from) {
    if (const auto channel = TryGetEventChannel(from)) channel->Clear();
}

void EventAggregator::UnsubscribeAll() {
    if (Allow(DebugLevel, DebugLevel::Verbose)) Logger::Info(fmt::format("{}.Unsubscribe", AggregatorName));
    for (const auto& channel : eventChannels) channel->Clear();
    eventChannels.clear();
    routes.clear();
}

auto EventAggregator::GetEventChannelsForType(const EventMessage& message) -> std::shared_ptr<const Channels> {
    auto& route = routes[&typeid(message)];
    if (route) return route;
    Channels matching;
    for (const auto& channel : eventChannels) {
        if (!channel->type.isInstance(message)) continue;
        const auto isBase = [&](const auto& other) { return other->type.isBaseOf(channel->type); };
        matching.insert(std::ranges::find_if(matching, isBase), channel);
    }
    return route = std::make_shared<const Channels>(std::move(matching));
}

auto EventAggregator::TryGetEventChannel(const MessageClass& type) const -> std::shared_ptr<EventChannel> {
    const auto found = std::ranges::find(eventChannels, &type, [](const auto& channel) { return &channel->type; });
    return found == eventChannels.end() ? nullptr : *found;
}

auto EventAggregator::GetOrCreateChannel(const MessageClass& type) -> std::shared_ptr<EventChannel> {
    if (auto existing = TryGetEventChannel(type)) return existing;
    routes.clear();
    return eventChannels.emplace_back(std::make_shared<EventChannel>(type));
}

void EventAggregator::OnBeforePublishInvoke(EventMessage& message) const {
    if (message.MarkAsPublished()) return;
    if (!message.AllowRepublish()) {
        throw InvalidOperationException(fmt::format("Republishing message {} not allowed", message.ToString()));
    }
    if (IsWarningOnRepublishEnabled && Allow(DebugLevel, DebugLevel::Warning)) {
        Logger::Warning("Already published: " + message.ToString());
    }
}

void EventAggregator::OnMessageTypeHasNoSubscribers(EventMessage& message, const MessageClass& as) const {
    const auto text = [&] { return "No listeners for type " + FullClassName(as.id); };
    if (message.RequiresSubscribers()) {
        message.HadNoSubscribers();
        Logger::Error(text());
    } else if (IsWarningOnNoListenersEnabled && Allow(DebugLevel, DebugLevel::Verbose)) {
        Logger::Warning(text());
    }
}

void EventAggregator::Trace(std::string_view operation, const MessageClass& type) const {
    if (!Allow(DebugLevel, DebugLevel::Verbose)) return;
    Logger::Info(fmt::format("{}.{}<{}>", AggregatorName, operation, FullClassName(type.id)));
}

}  // namespace Praxim::EventBus
