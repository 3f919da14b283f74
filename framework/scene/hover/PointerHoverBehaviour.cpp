#include "framework/scene/hover/PointerHoverBehaviour.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void HoverBehaviourBase::Describe(TypeBuilder<HoverBehaviourBase>& type) {
    type.Base<Component>();
}

void HoverBehaviourBase::OnCreated() {
    OnCreatedHook();
}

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
    PreviousPointerExitPosition = CurrentPointerExitPosition;
    if (pointer) CurrentPointerExitPosition = {pointer->Position, 0};
    OnHoverEnd(pointer);
}

}  // namespace Praxim
