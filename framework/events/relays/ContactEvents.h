#pragma once

#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Contacts.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// The other collider of a trigger contact.
using EngineColliderEvent = InterfacedEngineEventOf<Collider&>;
using EngineCollisionEvent = InterfacedEngineEventOf<const Collision&>;

/// What listens to a trigger volume: colliders going in and out.
class ITriggerEvents {
public:
    virtual IEngineEventOf<Collider&>& OnTriggerEnter() = 0;
    virtual IEngineEventOf<Collider&>& OnTriggerExit() = 0;

protected:
    ~ITriggerEvents() = default;
};

/// A pair of events for colliders entering and leaving a trigger volume.
class TriggerEvents final : public ITriggerEvents {
public:
    static void Describe(TypeBuilder<TriggerEvents>& type);

    EngineColliderEvent& OnTriggerEnter() override { return onTriggerEnter; }
    EngineColliderEvent& OnTriggerExit() override { return onTriggerExit; }

private:
    EngineColliderEvent onTriggerEnter, onTriggerExit;
};

/// A pair of events for solid colliders that start and stop touching.
class CollisionEvents final {
public:
    static void Describe(TypeBuilder<CollisionEvents>& type);

    EngineCollisionEvent& OnCollisionEnter() { return onCollisionEnter; }
    EngineCollisionEvent& OnCollisionExit() { return onCollisionExit; }

private:
    EngineCollisionEvent onCollisionEnter, onCollisionExit;
};

}  // namespace Praxim
