/*
 * Routes pointer events to hover effects and checks at creation that such events can arrive at
 * all. An effect listens either to a provider component on its object or to the raw pointer
 * handlers, and both paths meet in Enter and Exit. Those let an event through only while the
 * component is enabled and has a target.
 */
#include "framework/scene/hover/PointerHoverBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/physics2d/Colliders2D.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Canvas.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void HoverBehaviourBase::Describe(TypeBuilder<HoverBehaviourBase>& type) {
    type.Base<Component>();
}

namespace {

template <class Raycaster>
bool HasActiveRaycaster() {
    const auto found = Scenes::FindComponents<Raycaster>();
    return std::ranges::any_of(found, [](const Ref<Raycaster>& raycaster) { return raycaster->IsActiveAndEnabled(); });
}

}  // namespace

void HoverBehaviourBase::OnCreated() {
    CheckRequirements();
    OnCreatedHook();
}

// Only logs and changes nothing. Inactive canvases and colliders count, since they may be
// activated later, but a ray caster must be active now. A 3D collider is looked for first, so a 2D
// one beside it is not checked.
void HoverBehaviourBase::CheckRequirements() const {
    // The user interface's own ray caster serves everything under a canvas.
    if (Object().GetComponentInParent<Canvas>(Inactive::Include)) return;
    const auto missing = [this](std::string_view raycaster) {
        Logger::Warning("A " + std::string(raycaster) +
                            " was not found. One must be attached to a camera for this interaction effect to function.",
                        this);
    };
    if (Object().GetComponentInChildren<Collider>(Inactive::Include)) {
        if (!HasActiveRaycaster<PhysicsRaycaster>()) missing(LogSource(typeid(PhysicsRaycaster)).GetTypeName());
    } else if (Object().GetComponentInChildren<Collider2D>(Inactive::Include)) {
        if (!HasActiveRaycaster<PhysicsRaycaster2D>()) missing(LogSource(typeid(PhysicsRaycaster2D)).GetTypeName());
    } else {
        Logger::Error("A collider is needed on this object or its children to receive pointer events", this);
    }
}

// The first provider found wins. Once it is bound, the raw handlers fall silent, so one crossing
// is not reported twice.
void HoverBehaviourBase::OnCreatedHook() {
    for (const auto& component : Object().GetComponents<Component>()) {
        if (auto* provider = dynamic_cast<IPointerEnterExitEventProvider*>(component.Get())) {
            enterExitEventProvider = provider;
            provider->OnPointerEnter().AddListener({this, &HoverBehaviourBase::ProviderEnter});
            provider->OnPointerExit().AddListener({this, &HoverBehaviourBase::ProviderExit});
            return;
        }
    }
}

void HoverBehaviourBase::OnPointerEnter(const PointerData& pointer) {
    if (!enterExitEventProvider) Enter(&pointer);
}

void HoverBehaviourBase::OnPointerExit(const PointerData& pointer) {
    if (!enterExitEventProvider) Exit(&pointer);
}

void HoverBehaviourBase::Enter(const PointerData* pointer) {
    if (Enabled() && HasTarget()) OnHoverStart(pointer);
}

void HoverBehaviourBase::Exit(const PointerData* pointer) {
    if (!Enabled() || !HasTarget()) return;
    // Shifted before OnHoverEnd, which may compare the two. After exits at (10, 5) and (30, 5) the
    // previous one is (10, 5, 0) and the current one (30, 5, 0).
    PreviousPointerExitPosition = CurrentPointerExitPosition;
    if (pointer) CurrentPointerExitPosition = {pointer->Position, 0};
    OnHoverEnd(pointer);
}

}  // namespace Praxim
