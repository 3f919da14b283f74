#pragma once

#include <algorithm>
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

/// Whether the scene stores a listener for that method of that very object.
inline bool IsPersistentlySubscribed(const EngineEventBase& event, const EngineObject& methodTarget,
                                     std::string_view methodName) {
    return std::ranges::any_of(event.PersistentListeners(), [&](const PersistentListener& listener) {
        return listener.target == &methodTarget && listener.name == methodName;
    });
}

}  // namespace Praxim::EngineEventExtensions
