#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim::EventBus {

/// A handler publishes, whose handler publishes, and so on without end.
struct EventNestingTooDeepException : Exception {
    using Exception::Exception;
};

/// What the bus knows of a message class. See `MessageClassOf`.
struct MessageClass {
    const std::type_info& id;
    bool (*isInstance)(const EventMessage&);
    /// A handler for a pointer is the language's only test of whether one class derives from another that is known
    /// just at run time. It spares every message class from naming its base twice.
    void (*throwPointer)();
    bool (*isBaseOf)(const MessageClass& other);
};

template <Message T>
inline constexpr MessageClass MessageClassOf{
    typeid(T),
    [](const EventMessage& message) { return dynamic_cast<const T*>(&message) != nullptr; },
    [] { throw static_cast<T*>(nullptr); },  // NOLINT(misc-throw-by-value-catch-by-reference)
    [](const MessageClass& other) {
        try {
            other.throwPointer();
        } catch (T*) {  // NOLINT(misc-throw-by-value-catch-by-reference)
            return true;
        } catch (...) {  // NOLINT(bugprone-empty-catch)
        }
        return false;
    },
};

/// A handler on a channel, whatever its message class.
class Subscription {
public:
    virtual ~Subscription() = default;

    /// Whether a message would reach anyone.
    virtual bool IsAlive() const = 0;
    virtual void Deliver(EventMessage& message) = 0;
    virtual bool Equals(const Subscription& other) const { return this == &other; }
};

/// The channels behind the functions of EventBus.h, one for each message class that has been subscribed to.
class EventAggregator {
public:
    /// The most publishes that can be under way at once.
    static constexpr int MaxLocallyNestedEventCallCount = 20;

    /// The one of the current run.
    static EventAggregator& Current();

    void Publish(EventMessage* message, const MessageClass& as);
    void PublishExclusive(EventMessage* message, const MessageClass& as);

    /// Takes over the subscription, and puts it last, in place of an equal one.
    void Subscribe(const MessageClass& to, Subscription* subscription, std::string_view operation = "Subscribe");
    /// The same for a subscription that ends by itself, which no equal one replaces.
    void AddOneTimeHandler(const MessageClass& to, Subscription* subscription);
    void Unsubscribe(const MessageClass& from, const Subscription& subscription);
    void UnsubscribeAllOfType(const MessageClass& from);
    void UnsubscribeAll();

    Praxim::DebugLevel DebugLevel = Praxim::DebugLevel::Off;
    bool IsWarningOnNoListenersEnabled = false;
    bool IsWarningOnRepublishEnabled = false;

private:
    class EventChannel;
    class PublishScope;
    using Channels = std::vector<std::shared_ptr<EventChannel>>;

    /// Those of the message's class and its bases, the most derived first.
    std::shared_ptr<const Channels> GetEventChannelsForType(const EventMessage& message);
    std::shared_ptr<EventChannel> TryGetEventChannel(const MessageClass& type) const;
    std::shared_ptr<EventChannel> GetOrCreateChannel(const MessageClass& type);
    void OnBeforePublishInvoke(EventMessage& message) const;
    void OnMessageTypeHasNoSubscribers(EventMessage& message, const MessageClass& as) const;
    void Trace(std::string_view operation, const MessageClass& type) const;

    Channels eventChannels;
    std::unordered_map<const std::type_info*, std::shared_ptr<const Channels>> routes;
    int localNestedEventCallCount = 0;
};

}  // namespace Praxim::EventBus
