#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/physics3d/Contacts.h"
#include "engine/scene/Component.h"
#include "framework/events/relays/ContactEvents.h"

namespace Praxim {

class SceneObjectFilterBase;

/// Hears of colliders going in and out of a volume.
class ITriggerEventHandler {
public:
    virtual void TriggerEnter(Collider& other) = 0;
    virtual void TriggerExit(Collider& other) = 0;

protected:
    ~ITriggerEventHandler() = default;
};

/// A volume made of the trigger colliders of its parts.
class ICompoundTrigger : public ITriggerEventHandler {
protected:
    ~ICompoundTrigger() = default;
};

/// Tells the object that moved which volume it went into or left.
class ITriggerEventPipe {
public:
    virtual void PipeEnter(Collider& other, SceneObject& origin) = 0;
    virtual void PipeExit(Collider& other, SceneObject& origin) = 0;

protected:
    ~ITriggerEventPipe() = default;
};

/// A component with a pair of events for colliders going in and out.
class TriggerEventSource : public Component, public ITriggerEvents {
public:
    static void Describe(TypeBuilder<TriggerEventSource>& type);

    EngineColliderEvent& OnTriggerEnter() override { return triggerEvents.OnTriggerEnter(); }
    EngineColliderEvent& OnTriggerExit() override { return triggerEvents.OnTriggerExit(); }
    bool IsDebugEnabled() const { return isDebugEnabled; }

protected:
    void Debug(std::string_view text) const;

    bool isDebugEnabled = false;
    TriggerEvents triggerEvents;
};

/// Several trigger colliders below it that act as one volume: a collider enters when it touches the first part and
/// leaves when it has left the last.
class CompoundTrigger : public TriggerEventSource, public ICompoundTrigger {
public:
    static void Describe(TypeBuilder<CompoundTrigger>& type);

    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;

    /// How many parts the collider touches now; 0 when outside or never seen.
    int Contacts(const Collider& collider) const;

private:
    void Pipe(Collider& other, bool entering);

    std::unordered_map<int64_t, int> containedColliders;
    bool onlyTriggeredByPlayer = false;
    bool useFilter = false;
    Ref<SceneObjectFilterBase> filter;
};

/// One trigger collider of a `CompoundTrigger` on its object or above it.
class CompoundTriggerPart : public Component, public ITriggerEventHandler, public ITriggerHandler {
public:
    static void Describe(TypeBuilder<CompoundTriggerPart>& type);

    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;
    bool IsValid() const { return isValid; }

private:
    void OnCreated() override;
    void OnTriggerEnter(Collider& other) override { TriggerEnter(other); }
    void OnTriggerExit(Collider& other) override { TriggerExit(other); }
    void Forward(Collider& other, bool entering);

    bool isDebugEnabled = false;
    bool isValid = false;
    Ref<ICompoundTrigger> compoundTrigger;
};

/// On a moving object: raises its events when the object goes into or leaves a compound volume.
class TriggerEventPipe final : public TriggerEventSource, public ITriggerEventPipe {
public:
    static void Describe(TypeBuilder<TriggerEventPipe>& type);

    void PipeEnter(Collider& other, SceneObject& origin) override;
    void PipeExit(Collider& other, SceneObject& origin) override;
};

/// Raises events for the colliders that its object's trigger admits, while it is enabled.
class TriggerEventExposer final : public Component, public ITriggerHandler {
public:
    static void Describe(TypeBuilder<TriggerEventExposer>& type);

    TriggerEvents& GetTriggerEvents() { return triggerEvents; }

private:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    TriggerEvents triggerEvents;
    bool onlyTriggeredByPlayer = false;
    bool useFilter = false;
    Ref<SceneObjectFilterBase> filter;
    bool isDebugEnabled = false;
};

/// Raises events for the solid contacts of its object that its filter admits.
class CollisionEventExposer final : public Component, public ICollisionHandler {
public:
    static void Describe(TypeBuilder<CollisionEventExposer>& type);

    CollisionEvents& GetCollisionEvents() { return collisionEvents; }

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    bool Admits(const Collision& collision) const;

    CollisionEvents collisionEvents;
    bool useFilter = false;
    Ref<SceneObjectFilterBase> filter;
    bool isDebugEnabled = false;
};

}  // namespace Praxim
