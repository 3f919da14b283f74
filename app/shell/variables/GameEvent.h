#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class GameEventListener;
class StringVariable;

/// An event that components raise and hear without knowing each other; scenes share it by reference.
class GameEvent {
public:
    static void Describe(TypeBuilder<GameEvent>& type);

    /// The listeners hear it from the last registered to the first, so that one may leave while it hears.
    void Raise();
    /// Each listener once.
    void RegisterListener(GameEventListener& listener);
    void UnregisterListener(GameEventListener& listener);

private:
    std::vector<Ref<GameEventListener>> eventListeners;
};

/// Runs its response, wired in the scene, while it is enabled and its event is raised.
class GameEventListener final : public Component {
public:
    static void Describe(TypeBuilder<GameEventListener>& type);

    void OnEventRaised() { Response.Invoke(); }

    std::shared_ptr<GameEvent> Event;
    EngineEvent<> Response;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Stands for a request that is not made yet: it reports completion after a fixed wait, on the component that sent it.
class ApiRequestHandler {
public:
    static void Describe(TypeBuilder<ApiRequestHandler>& type);

    /// Five waits of half a second.
    static constexpr int Waits = 5;
    static constexpr float WaitSeconds = 0.5f;

    /// Runs while the component does; `RequestUrl` is not read.
    void Send(Component& component);

    std::shared_ptr<StringVariable> RequestUrl;
    std::shared_ptr<GameEvent> OnRequestCompleted;
};

}  // namespace Praxim
