#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/Handlers.h"
#include "framework/scene/pointer/PointerEvents.h"

namespace Praxim {

/// All of a hover effect that does not depend on its target's class.
class HoverBehaviourBase : public Component, public IHoverHandler {
public:
    static void Describe(TypeBuilder<HoverBehaviourBase>& type);

    /// Where the pointer left the last two times, on the screen.
    Vector3 CurrentPointerExitPosition{};
    Vector3 PreviousPointerExitPosition{};

protected:
    virtual bool HasTarget() const = 0;
    /// Pointer data is null when the object's interactable entered or exited by itself.
    virtual void OnHoverStart(const PointerData* pointer) = 0;
    virtual void OnHoverEnd(const PointerData* pointer) = 0;
    /// Binds the object's pointer interactable, whose logical enter and exit then replace the raw ones, so that its
    /// groups, switch and range apply. Effects that must follow the raw pointer override it.
    virtual void OnCreatedHook();

    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;

private:
    void OnCreated() final;
    /// Says when nothing could bring the pointer to its object: no collider, or no ray caster for it.
    void CheckRequirements() const;
    void Enter(const PointerData* pointer);
    void Exit(const PointerData* pointer);
    void ProviderEnter(const PointerData& pointer) { Enter(&pointer); }
    void ProviderExit(const PointerData& pointer) { Exit(&pointer); }

    IPointerEnterExitEventProvider* enterExitEventProvider = nullptr;
};

/// Feedback while the pointer is over its object, on a target of class `T`: the one set, or the first on the object
/// or its active children.
template <class T>
class PointerHoverBehaviour : public HoverBehaviourBase {
public:
    Ref<T> Target() const { return target ? target : Object().template GetComponentInChildren<T>(); }

protected:
    bool HasTarget() const final { return static_cast<bool>(Target()); }

    Ref<T> target;
};

}  // namespace Praxim
