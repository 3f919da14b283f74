/*
 * Describes two small components to the type system, one with its destruction event as a field,
 * the other with a Quit method that passes the request to the current engine.
 */
#include "framework/foundation/components/LifetimeComponents.h"

#include "engine/scene/Engine.h"

namespace Praxim {

void BehaviourLifetimeEventExposer::Describe(TypeBuilder<BehaviourLifetimeEventExposer>& type) {
    type.Base<Component>().Field("onDestroyed", &BehaviourLifetimeEventExposer::onDestroyed);
}

void ApplicationQuitter::Describe(TypeBuilder<ApplicationQuitter>& type) {
    type.Base<Component>().Method("Quit", &ApplicationQuitter::Quit);
}

void ApplicationQuitter::Quit() {
    Engine::Current().RequestQuit();
}

}  // namespace Praxim
