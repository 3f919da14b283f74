/*
 * Adds up the groups on and above an object into one effect, from the topmost down. What alters
 * the picture marks the object as changed, and what may alter interaction is announced to the
 * observers on and below it. Blocking of raycasts needs neither, since hit testing reads it
 * afresh.
 */
#include "engine/ui/graphics/CanvasGroup.h"

namespace Praxim {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<Component>()
        .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    const Effect above = object.ParentOrNull() ? EffectOn(*object.ParentOrNull()) : Effect();
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    return group ? group->AppliedTo(above) : above;
}

CanvasGroup::Effect CanvasGroup::AppliedTo(Effect above) const {
    if (!Enabled()) return above;
    // Starts again from the defaults. Under an alpha of 0.5, a group with 0.8 gives 0.4, or 0.8
    // when it ignores its parents.
    if (ignoreParentGroups) above = {};
    return {above.Alpha * Clamp01(alpha), above.Interactable && interactable, above.BlocksRaycasts && blocksRaycasts};
}

void CanvasGroup::SetAlpha(float value) {
    // A value that is not a number fails the comparison and becomes 0; stored as it is, it would
    // differ from itself and count as a change at every call.
    value = value > 0 ? Clamp01(value) : 0;
    if (std::exchange(alpha, value) != value) Object().MarkChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value) Announce();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (std::exchange(ignoreParentGroups, value) == value) return;
    Object().MarkChanged();
    Announce();
}

void CanvasGroup::Toggled() {
    Object().MarkChanged();
    // An interactable group that heeds its parents passes their interactability on as it is, so
    // switching it on or off changes nothing for observers.
    if (!interactable || ignoreParentGroups) Announce();
}

void CanvasGroup::Announce() {
    if (!Object().ActiveInHierarchy()) return;
    for (const Ref<IGroupObserver>& observer : GetComponentsInChildren<IGroupObserver>()) {
        // An earlier observer may have destroyed this one, hence the test inside the loop.
        if (observer) Guarded([&] { observer->OnGroupChanged(); }, this);
    }
}

}  // namespace Praxim
