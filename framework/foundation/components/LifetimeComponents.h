#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// Announces its own destruction, alone or with its object.
class BehaviourLifetimeEventExposer final : public Component {
public:
    static void Describe(TypeBuilder<BehaviourLifetimeEventExposer>& type);

    IEngineEvent& Destroyed() { return onDestroyed; }

private:
    void OnDestroyed() override { onDestroyed.Invoke(); }

    InterfacedEngineEvent onDestroyed;
};

/// Lets a button end the application.
class ApplicationQuitter final : public Component {
public:
    static void Describe(TypeBuilder<ApplicationQuitter>& type);

    void Quit();
};

}  // namespace Praxim
