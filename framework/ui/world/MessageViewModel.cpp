/*
 * Backs a message box with observable title and body text and gets its helpers on demand. The
 * panel is looked up on the same object, the stem is made as a child, and the world binding sits
 * on the stem, so following a target moves the stem and not the box. Each getter keeps what it
 * found, and the arrow methods go through the getters, so they need no setup call first.
 */
#include "framework/ui/world/MessageViewModel.h"

#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/layout/LayoutElement.h"
#include "framework/styling/graphics/TooltipStem.h"
#include "framework/ui/panels/ISupervisedPanel.h"
#include "framework/ui/world/BindUIElementToWorldObject.h"

namespace Praxim {

void MessageViewModel::Describe(TypeBuilder<MessageViewModel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("title", &MessageViewModel::title)
        .Field("body", &MessageViewModel::body)
        .Field("tooltipStem", &MessageViewModel::tooltipStem)
        .Property("Title", &MessageViewModel::Title, &MessageViewModel::SetTitle)
        .Property("Body", &MessageViewModel::Body, &MessageViewModel::SetBody)
        .Method("SetTooltipArrowActive", &MessageViewModel::SetTooltipArrowActive)
        .Method("SetTooltipArrowPosition", &MessageViewModel::SetTooltipArrowPosition);
}

ISupervisedPanel& MessageViewModel::SupervisedPanel() {
    if (!panel) panel = GetComponent<ISupervisedPanel>();
    if (!panel) throw InvalidOperationException("A message needs a supervised panel on its object: " + Object().Name());
    return *panel;
}

bool MessageViewModel::IsBeingShown() {
    return SupervisedPanel().IsShownOrInShowTransision();
}

// A stem already set in the field is used as it is; otherwise one is made here and kept.
Ref<TooltipStem> MessageViewModel::TooltipStem() {
    if (tooltipStem) return tooltipStem;
    const Ref<SceneObject> stem = SceneObject::Create(Object().Name() + "-TooltipStem");
    // Set before the object gets its parent, so a layout group on the box does not arrange the
    // stem.
    stem->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    stem->SetParent(Object(), Keep::WorldPlacement);
    tooltipStem = stem->AddComponent<Praxim::TooltipStem>();
    tooltipStem->SetStemSource(GetRectTransform());
    return tooltipStem;
}

Ref<BindUIElementToWorldObject> MessageViewModel::BindToWorldObject() {
    if (!bindToWorld) bindToWorld = TooltipStem()->Object().GetOrAddComponent<BindUIElementToWorldObject>();
    return bindToWorld;
}

void MessageViewModel::SetTooltipArrowActive(bool activeState) {
    // Switches the stem component alone, not its object, and makes a missing stem first, even for
    // false.
    TooltipStem()->SetEnabled(activeState);
}

void MessageViewModel::SetWorldObjectBinding(Ref<SceneObject> worldObject, bool dontObscureObject) {
    TooltipStem();
    const Ref<BindUIElementToWorldObject> binding = BindToWorldObject();
    binding->SetTarget(std::move(worldObject));
    binding->SetDontObscureObject(dontObscureObject);
}

void MessageViewModel::SetTooltipArrowPosition(Vector2 position) {
    TooltipStem()->GetRectTransform().SetAnchoredPosition(position);
}

}  // namespace Praxim
