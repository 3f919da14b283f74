#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "framework/events/bus/EventAggregator.h"

/// The channel by which components talk without knowing each other. Main thread only.
///
///     struct StarEarned : EventBus::EventMessage {
///         explicit StarEarned(int stars) : Stars(stars) {}
///         int Stars;
///     };
///
///     void StarRow::OnEnabled() { EventBus::Subscribe(this, &StarRow::Show); }
///     void StarRow::OnDisabled() { EventBus::Unsubscribe(this, &StarRow::Show); }
///     void StarRow::Show(const StarEarned& message) { ... }
///
///     EventBus::Publish(StarEarned(3));
///
/// A subscription ends by itself with its owner, so one that lasts that long needs no `Unsubscribe`. A lambda, or a
/// method that takes no message, names the class: `EventBus::Subscribe<StarEarned>({this, &StarRow::Refresh})`.
/// A handler that keeps its message calls `EventBus::Share(message)`.
namespace Praxim::EventBus {

template <Message T>
using Handler = ActionOf<T&>;

template <Message T>
class HandlerSubscription final : public Subscription {
public:
    explicit HandlerSubscription(Handler<T> handler) : handler(std::move(handler)) {}

    bool IsAlive() const override { return static_cast<bool>(handler); }
    void Deliver(EventMessage& message) override { handler(static_cast<T&>(message)); }
    bool Equals(const Subscription& other) const override {
        const auto* same = dynamic_cast<const HandlerSubscription*>(&other);
        return same && same->handler == handler;
    }

private:
    Handler<T> handler;
};

/// Ends once its handler has returned true or, if it returns nothing, has returned at all.
template <Message T, class Result>
class EndingSubscription final : public Subscription {
public:
    explicit EndingSubscription(Delegate<Result(T&)> handler) : handler(std::move(handler)) {}

    bool IsAlive() const override { return !ended && handler; }
    void Deliver(EventMessage& message) override {
        if constexpr (std::is_void_v<Result>) {
            // Ended beforehand, so that a message which the handler itself causes does not run it a second time.
            ended = true;
            try {
                handler(static_cast<T&>(message));
            } catch (...) {
                ended = false;
                throw;
            }
        } else if (handler(static_cast<T&>(message))) {
            ended = true;
        }
    }

private:
    Delegate<Result(T&)> handler;
    bool ended = false;
};

/// Calls the handlers of the message's class and then of each of its bases, each class's in the order of their
/// subscription. What one throws ends the delivery, and reaches the publisher as the cause of an `Exception`.
template <Message T>
std::shared_ptr<T> Publish(std::shared_ptr<T> message) {
    EventAggregator::Current().Publish(message.get(), MessageClassOf<T>);
    return message;
}
template <Message T>
std::shared_ptr<T> Publish(T&& message) {
    return Publish(std::make_shared<T>(std::forward<T>(message)));
}
/// Makes the message from the arguments: `EventBus::Publish<ErrorNotification>(text)->Expire(3)`.
template <Message T, class... Args>
    requires std::constructible_from<T, Args...>
std::shared_ptr<T> Publish(Args&&... args) {
    return Publish(std::make_shared<T>(std::forward<Args>(args)...));
}

/// Calls the handlers of exactly `T`. What one throws reaches the publisher as it is.
template <Message T>
void PublishExclusive(std::shared_ptr<T> message) {
    EventAggregator::Current().PublishExclusive(message.get(), MessageClassOf<T>);
}
template <Message T>
void PublishExclusive(T&& message) {
    PublishExclusive(std::make_shared<T>(std::forward<T>(message)));
}

/// A handler that is subscribed already moves to the end of the order.
template <Message T>
void Subscribe(Handler<T> handler) {
    EventAggregator::Current().Subscribe(MessageClassOf<T>, new HandlerSubscription<T>(std::move(handler)));
}

template <Message T>
void Unsubscribe(Handler<T> handler) {
    EventAggregator::Current().Unsubscribe(MessageClassOf<T>, HandlerSubscription<T>(std::move(handler)));
}

template <Message T>
void SetSubscribed(bool subscribed, Handler<T> handler) {
    subscribed ? Subscribe<T>(std::move(handler)) : Unsubscribe<T>(std::move(handler));
}

// The same three for a method whose parameter names the message class.
template <DelegateOwner O, class R, class Class, Message T>
void Subscribe(const O& owner, R (Class::*method)(T&)) {
    Subscribe<std::remove_const_t<T>>({owner, method});
}
template <DelegateOwner O, class R, class Class, Message T>
void Unsubscribe(const O& owner, R (Class::*method)(T&)) {
    Unsubscribe<std::remove_const_t<T>>({owner, method});
}
template <DelegateOwner O, class R, class Class, Message T>
void SetSubscribed(bool subscribed, const O& owner, R (Class::*method)(T&)) {
    SetSubscribed<std::remove_const_t<T>>(subscribed, {owner, method});
}

/// For the next message only, unless the handler throws. `Unsubscribe` does not reach it.
template <Message T>
void SubscribeOnce(Handler<T> handler) {
    EventAggregator::Current().AddOneTimeHandler(MessageClassOf<T>,
                                                 new EndingSubscription<T, void>(std::move(handler)));
}

/// Until the handler returns true. `Unsubscribe` does not reach it.
template <Message T>
void SubscribeUntilTrue(Delegate<bool(T&)> eventHandler) {
    if (!eventHandler.IsSet()) throw ArgumentNullException("eventHandler");
    EventAggregator::Current().Subscribe(MessageClassOf<T>, new EndingSubscription<T, bool>(std::move(eventHandler)),
                                         "AddSelfUnsubscribingEventHandler");
}

template <Message T>
void UnsubscribeAll() {
    EventAggregator::Current().UnsubscribeAllOfType(MessageClassOf<T>);
}
inline void UnsubscribeAll() {
    EventAggregator::Current().UnsubscribeAll();
}

/// How much the bus traces; off unless someone is looking for a fault.
inline Praxim::DebugLevel DebugLevel() {
    return EventAggregator::Current().DebugLevel;
}
inline void SetDebugLevel(Praxim::DebugLevel level) {
    EventAggregator::Current().DebugLevel = level;
}

}  // namespace Praxim::EventBus
