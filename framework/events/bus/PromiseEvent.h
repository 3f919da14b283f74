#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/ClassName.h"
#include "engine/core/Promise.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim::EventBus {

/// A message whose sender waits for whoever handles it. With no handler it is rejected before `Publish` returns.
///
///     struct AskName : EventBus::PromiseEventOf<std::string> {};
///
///     EventBus::Promise::Publish(AskName()).Then(this, &Greeter::Greet).Done();
///
///     void NamePanel::Open(AskName& request) { pending = EventBus::Share(request); }
///     void NamePanel::Accept() { pending->Resolve(field->Text()); }
template <class T>
class PromiseEventOf : public EventMessage {
public:
    using ValueType = T;

    const PromiseOf<T>& GetPromise() const { return promise; }
    bool IsPending() const { return promise.IsPending(); }
    int Id() const { return promise.Id(); }

    void Resolve() const
        requires std::is_void_v<T>
    {
        promise.Resolve();
    }
    void Resolve(PromiseOf<T>::Stored value) const
        requires(!std::is_void_v<T>)
    {
        promise.Resolve(std::move(value));
    }
    void Reject(Error error) const { promise.Reject(std::move(error)); }
    void ReportProgress(float progress) const { promise.ReportProgress(progress); }

    bool RequiresSubscribers() const override { return true; }

protected:
    bool AwaitsAnswer() const override { return true; }
    void OnPublishedWithNoSubscribers() override {
        if (IsPending()) Reject(InvalidOperationException(ShortClassName(typeid(*this)) + " had no subscribers"));
    }

private:
    PromiseOf<T> promise;
};

using PromiseEvent = PromiseEventOf<void>;

namespace Promise {

/// Publishes a promise message and returns its promise. One that answers with a value goes out as the generic
/// message of that value, as the handlers of every such message expect; its own class still reaches its handlers.
template <Message M>
    requires std::derived_from<M, PromiseEventOf<typename M::ValueType>>
PromiseOf<typename M::ValueType> Publish(std::shared_ptr<M> message) {
    using Generic = PromiseEventOf<typename M::ValueType>;
    if constexpr (std::is_void_v<typename M::ValueType>) {
        EventBus::Publish(message);
    } else {
        EventBus::Publish<Generic>(std::shared_ptr<Generic>(message));
    }
    return message->GetPromise();
}
template <class M>
    requires Message<std::remove_cvref_t<M>>
auto Publish(M&& message) {
    return Publish(std::make_shared<std::remove_cvref_t<M>>(std::forward<M>(message)));
}

using EventBus::Subscribe;
using EventBus::Unsubscribe;

/// Resolves with the next message of that class.
template <Message T>
PromiseOf<std::shared_ptr<T>> When() {
    const PromiseOf<std::shared_ptr<T>> next;
    SubscribeOnce<T>(Detached([next](T& message) { next.Resolve(Share(message)); }));
    return next;
}

}  // namespace Promise
}  // namespace Praxim::EventBus
