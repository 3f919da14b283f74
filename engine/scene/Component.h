#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneElement.h"

namespace Praxim {

/// A behaviour or a piece of data on a scene object, which owns it. Made by `SceneObject::AddComponent`, by markup or
/// by cloning, always through its default constructor, in which it has no object yet.
///
/// No callback runs from a constructor or destructor, and what one throws is logged.
class Component : public SceneElement {
public:
    static void Describe(TypeBuilder<Component>& type);

    const Type& GetType() const final { return Require(type); }
    /// "Object name (Class)".
    std::string ToString() const override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True from `OnEnabled` until `OnDisabled`.
    bool IsActiveAndEnabled() const { return running; }
    /// Whether `OnCreated` has been called.
    bool IsCreated() const { return created; }

    /// Runs the routine's first step now. It ends when this component is destroyed or its object deactivated; on an
    /// inactive object it does not start, which is logged as an error.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    void DestroyImmediate() final;

protected:
    Component() = default;

    /// Lower numbers are called first, among the components that one activation or one frame calls.
    virtual int ExecutionOrder() const { return 0; }

    /// Once, when its object is first active, even if it is not enabled. Stored fields and listeners are set by then.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, before its first update.
    virtual void OnFirstFrame() {}
    virtual void OnDisabled() {}
    /// Only if it was created. References to it and to its object still work.
    virtual void OnDestroyed() {}

    // These reach the created components of active objects, enabled or not.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Its object, or an object above it, has another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    /// A child was switched on or off.
    virtual void OnChildToggled(SceneObject& /*child*/) {}
    /// Its rectangle has another size or pivot.
    virtual void OnRectResized() {}

private:
    friend class RectTransform;
    friend class SceneObject;
    friend class World;

    enum Loop : uint8_t { FixedLoop = 1, UpdateLoop = 2, LateLoop = 4 };

    // Override these like the others. The defaults take the component out of the loop, so that it costs nothing.
    virtual void OnFixedUpdate() { unusedLoops |= FixedLoop; }
    virtual void OnUpdate() { unusedLoops |= UpdateLoop; }
    virtual void OnLateUpdate() { unusedLoops |= LateLoop; }

    /// Makes the callbacks that the component's and its object's switches call for.
    void Reconcile();
    void End();

    const Type* type = nullptr;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool hasRoutines = false;
    uint8_t listedLoops = 0;
    uint8_t unusedLoops = 0;
};

}  // namespace Praxim
