#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>

#include "framework/foundation/components/InterfacedEngineEvent.h"

/// For the engine's own events, such as a button's, what `IEngineEventOf` has as members.
namespace Praxim::EngineEventExtensions {

template <class... Args>
void Subscribe(EngineEvent<Args...>& event, typename EngineEvent<Args...>::Listener handler) {
    event.RemoveListener(handler);
    event.AddListener(std::move(handler));
}

template <class... Args>
void AddOneTimeListener(EngineEvent<Args...>& event, typename EngineEvent<Args...>::Listener handler) {
    event.AddListener(OneTimeListener(std::move(handler)));
}

/// Raises the event when there is one.
template <class... Args>
void SafeInvoke(const EngineEvent<Args...>* event, std::type_identity_t<Args>... args) {
    if (event) event->Invoke(args...);
}

/// Switches every listener that the scene stores for the event off or on.
inline void SetPersistentListenerStateAll(EngineEventBase& event, ListenerCallState state) {
    for (size_t i = 0; i < event.PersistentListeners().size(); ++i) event.SetPersistentListenerState(i, state);
}

template <class... Args>
size_t RuntimeListenerCount(const EngineEvent<Args...>& event) {
    return event.RuntimeListenerCount();
}

/// Whether the scene stores a listener for that method of that very object.
inline bool IsPersistentlySubscribed(const EngineEventBase& event, const EngineObject& methodTarget,
                                     std::string_view methodName) {
    return std::ranges::any_of(event.PersistentListeners(), [&](const PersistentListener& listener) {
        return listener.target == &methodTarget && listener.name == methodName;
    });
}

}  // namespace Praxim::EngineEventExtensions

/// Calls an action when it is there.
namespace Praxim::EngineActionExtensions {

template <class... Args>
void SafeInvoke(const ActionOf<Args...>& action, std::type_identity_t<Args>... args) {
    if (action) action(args...);
}

}  // namespace Praxim::EngineActionExtensions

/// Calls a function when it is there; one that is missing yields its result type's default.
namespace Praxim::DelegateExtensions {

template <class R, class... Args>
R SafeInvoke(const std::function<R(Args...)>& function, std::type_identity_t<Args>... args) {
    if (function) return function(args...);
    return R();
}

}  // namespace Praxim::DelegateExtensions
