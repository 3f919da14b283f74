/*
 * Keeps a toggle's state, its two marks and its group in step. The public setters and OnSubmit
 * lead to Set, which applies the group's rules, and then to Store, which changes the state, fades
 * the marks and raises the event. A toggle is among its group's members only from OnEnabled to
 * OnDisabled, so a disabled one neither switches others off nor is switched off by them. Listeners
 * run in the middle of these steps, and the code checks the state again after them.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Field("onMark", &Toggle::onMark)
        .Field("offMark", &Toggle::offMark)
        .Field("group", &Toggle::group, &Toggle::SetGroup)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOnSilently", &Toggle::SetIsOnSilently);
}

void Toggle::SetGroup(Ref<ToggleGroup> value) {
    Leave();
    group = std::move(value);
    if (IsActiveAndEnabled()) Join();
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    ShowMarks(0);
    Join();
}

void Toggle::OnDisabled() {
    Leave();
    Selectable::OnDisabled();
}

void Toggle::Set(bool value, bool raise) {
    if (value == isOn) return;
    if (group && group->Enabled() && IsActiveAndEnabled()) {
        // Refuses to switch off the group's current toggle, which would leave none on.
        // SwitchOffAllBut calls Store directly, so this rule does not stop a change from one
        // toggle to another.
        if (!value && !group->AllowSwitchOff()) return;
        // Listeners of the toggle that goes off already find this one on.
        isOn = value;
        if (value) group->SwitchOffAllBut(*this, raise);
        // A listener may have switched this toggle off again in the meantime. That change has
        // stored and announced itself, so going on would bring back an outdated value.
        if (isOn != value) return;
    }
    Store(value, raise);
}

void Toggle::Store(bool value, bool raise) {
    isOn = value;
    ShowMarks(Colors().FadeDuration);
    if (raise) onValueChanged.Invoke(value);
}

void Toggle::ShowMarks(float seconds) {
    if (onMark) onMark->FadeTint(Color::White().WithAlpha(isOn ? 1 : 0), seconds);
    if (offMark) offMark->FadeTint(Color::White().WithAlpha(isOn ? 0 : 1), seconds);
}

void Toggle::Join() {
    if (!group) return;
    group->members.emplace_back(this);
    // A toggle that is already on when it joins wins over the one that was on before.
    if (isOn && group->Enabled()) group->SwitchOffAllBut(*this, true);
}

void Toggle::Leave() {
    if (group) std::erase(group->members, Ref(this));
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Base<Component>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(members, [](const Ref<Toggle>& member) { return member->IsOn(); });
    return found == members.end() ? nullptr : *found;
}

void ToggleGroup::SwitchOffAllBut(const Toggle& kept, bool raise) {
    // Walks a copy, since listeners that Store calls may make toggles join or leave the group,
    // which changes the vector.
    for (const Ref<Toggle>& member : std::vector(members)) {
        // The kept toggle is checked on each turn: once a listener has switched it off, the rest
        // are left as they are.
        if (member && member != &kept && member->IsOn() && kept.IsOn()) member->Store(false, raise);
    }
}

}  // namespace Praxim
