#pragma once

#include <memory>
#include <utility>

#include "engine/scene/EngineEvent.h"

namespace Praxim {

/// A listener that calls the handler the first time it is called, and is then as good as removed.
template <class... Args>
ActionOf<Args...> OneTimeListener(ActionOf<Args...> handler) {
    // The handler is the listener's owner, and only the listener keeps it alive.
    auto pending = std::make_shared<ActionOf<Args...>>(std::move(handler));
    return {pending, [pending](Args... args) mutable {
                if (const auto once = std::exchange(pending, nullptr)) (*once)(args...);
            }};
}

/// An event as its listeners see it: they cannot raise it.
template <class... Args>
class IEngineEventOf {
public:
    virtual void AddListener(ActionOf<Args...> listener) = 0;
    virtual void RemoveListener(const ActionOf<Args...>& listener) = 0;

    /// Leaves the handler registered exactly once, as the last listener.
    void Subscribe(ActionOf<Args...> handler) {
        RemoveListener(handler);
        AddListener(std::move(handler));
    }

    /// `RemoveListener` does not take it back.
    void AddOneTimeListener(ActionOf<Args...> handler) { AddListener(OneTimeListener(std::move(handler))); }

protected:
    ~IEngineEventOf() = default;
};

/// The event that a class keeps in a field and hands out as an `IEngineEventOf`.
template <class... Args>
class InterfacedEngineEventOf : public EngineEvent<Args...>, public IEngineEventOf<Args...> {
public:
    void AddListener(ActionOf<Args...> listener) final { EngineEvent<Args...>::AddListener(std::move(listener)); }
    void RemoveListener(const ActionOf<Args...>& listener) final { EngineEvent<Args...>::RemoveListener(listener); }
};

using IEngineEvent = IEngineEventOf<>;
using InterfacedEngineEvent = InterfacedEngineEventOf<>;

}  // namespace Praxim
