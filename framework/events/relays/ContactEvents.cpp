/*
 * Registers the enter and exit events of both relays under fixed names, which are strings of their
 * own and do not follow a renamed member.
 */
#include "framework/events/relays/ContactEvents.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void TriggerEvents::Describe(TypeBuilder<TriggerEvents>& type) {
    type.Field("onTriggerEnter", &TriggerEvents::onTriggerEnter).Field("onTriggerExit", &TriggerEvents::onTriggerExit);
}

void CollisionEvents::Describe(TypeBuilder<CollisionEvents>& type) {
    type.Field("onCollisionEnter", &CollisionEvents::onCollisionEnter)
        .Field("onCollisionExit", &CollisionEvents::onCollisionExit);
}

}  // namespace Praxim
