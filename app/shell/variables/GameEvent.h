#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class GameEventListener;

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

}  // namespace Praxim
