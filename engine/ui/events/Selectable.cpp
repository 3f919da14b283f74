/*
 * Gathers pointer, focus and group events into flags and shows them as one tint on a graphic. Each
 * handler updates its flag and calls ShowState, which derives the color from all of the flags and
 * the settings together. A control that can no longer be used also gives up the keyboard through
 * the EventSystem.
 */
#include "engine/ui/events/Selectable.h"

#include <utility>

#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

void ColorBlock::Describe(TypeBuilder<ColorBlock>& type) {
    type.Field("Normal", &ColorBlock::Normal)
        .Field("Highlighted", &ColorBlock::Highlighted)
        .Field("Pressed", &ColorBlock::Pressed)
        .Field("Selected", &ColorBlock::Selected)
        .Field("Disabled", &ColorBlock::Disabled)
        .Field("Multiplier", &ColorBlock::Multiplier)
        .Field("FadeDuration", &ColorBlock::FadeDuration);
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<Component>()
        .Field("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("focusable", &Selectable::focusable)
        .Field("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
        .Field("colors", &Selectable::colors, &Selectable::SetColors)
        .Field("disabledAlpha", &Selectable::disabledAlpha)
        .Method("Select", &Selectable::Select);
}

void Selectable::SetInteractable(bool value) {
    if (std::exchange(interactable, value) == value) return;
    // Before creation only the value is stored; OnEnabled dims the control later if its switch is
    // still off.
    if (IsCreated()) Dim();
    OnGroupChanged();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Selectable::Select() {
    if (focusable && IsInteractable()) EventSystem::Current().Select(Object());
}

Ref<Graphic> Selectable::TargetGraphic() const {
    return targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Ref<Graphic> value) {
    // The old graphic goes back to white first, or it would keep this control's last tint. The new
    // one is then taken to be untinted.
    if (const auto old = TargetGraphic()) old->FadeTint(Color::White(), 0);
    targetGraphic = std::move(value);
    shownColor = Color::White();
    ShowState(true);
}

void Selectable::SetColors(const ColorBlock& value) {
    colors = value;
    ShowState(true);
}

void Selectable::OnPointerEnter(const PointerData&) {
    isHovered = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerData&) {
    isHovered = false;
    ShowState();
}

void Selectable::OnPointerDown(const PointerData&) {
    isPressed = true;
    // A press shows without a fade, so that even a quick tap is seen; the release fades.
    ShowState(true);
}

void Selectable::OnPointerUp(const PointerData&) {
    isPressed = false;
    ShowState();
}

void Selectable::OnSelected() {
    isSelected = true;
    ShowState();
}

void Selectable::OnDeselected() {
    isSelected = false;
    ShowState();
}

void Selectable::OnGroupChanged() {
    if (isSelected && !IsInteractable()) EventSystem::Current().Select(nullptr);
    ShowState();
}

void Selectable::OnEnabled() {
    if (!interactable) Dim();
    ShowState(true);
}

void Selectable::OnDisabled() {
    if (isSelected) EventSystem::Current().Select(nullptr);
    // Cleared so that a control enabled again does not start with a hover or press left from
    // before.
    isHovered = isPressed = isSelected = false;
    ShowState(true);
}

void Selectable::OnParentChanged() {
    // A new parent can bring other canvas groups, and with them another answer from
    // IsInteractable.
    ShowState(true);
}

Color Selectable::StateColor() const {
    if (!IsActiveAndEnabled()) return Color::White();
    // The first match wins. A pointer dragged off while held leaves isPressed set but clears
    // isHovered, so the pressed color goes, and returns if the pointer does.
    const Color color = !IsInteractable()        ? colors.Disabled
                        : isPressed && isHovered ? colors.Pressed
                        : isSelected             ? colors.Selected
                        : isHovered              ? colors.Highlighted
                                                 : colors.Normal;
    return color * colors.Multiplier;
}

void Selectable::ShowState(bool atOnce) {
    const Color color = StateColor();
    if (color == shownColor) return;
    // Without a graphic, shownColor stays as it was, so the next event tries again.
    const Ref<Graphic> graphic = TargetGraphic();
    if (!graphic) return;
    shownColor = color;
    graphic->FadeTint(color, atOnce ? 0 : colors.FadeDuration);
}

void Selectable::Dim() {
    // At 1 no canvas group is touched or added. At 0.4, switching off sets the group's alpha to
    // 0.4 and switching on sets it to 1.
    if (disabledAlpha < 1) Object().GetOrAddComponent<CanvasGroup>()->SetAlpha(interactable ? 1 : disabledAlpha);
}

}  // namespace Praxim
