/*
 * Keeps an index in step with a row of toggles, and moves keyboard selection through a set of form
 * members. In the first class, toggle changes arrive at OnToggleValueChanged, which works out the
 * index and passes it to SetSelectedIndex, where events are raised. Switching from code goes
 * through SwitchQuietly, which mutes those events until the whole row is set. The second class
 * reads the keys each update, sorts its members by position and selects the neighbour of the
 * selected one.
 */
#include "framework/ui/components/IndexedToggleGroup.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Toggle.h"

namespace Praxim {

void IndexedToggleGroup::Describe(TypeBuilder<IndexedToggleGroup>& type) {
    type.Base<Component>()
        .Field("toggles", &IndexedToggleGroup::toggles)
        .Field("onSelectionChanged", &IndexedToggleGroup::onSelectionChanged)
        .Field("toggleGroup", &IndexedToggleGroup::toggleGroup)
        .Method("SetActiveToggle", &IndexedToggleGroup::SetActiveToggle)
        .Method("TurnOffAllToggles", &IndexedToggleGroup::TurnOffAllToggles);
}

IndexedToggleGroup::IndexedToggleGroup() = default;
IndexedToggleGroup::~IndexedToggleGroup() = default;

Ref<ToggleGroup> IndexedToggleGroup::GetToggleGroup() const {
    return toggleGroup ? toggleGroup : GetComponent<ToggleGroup>();
}

void IndexedToggleGroup::Connect(bool connect) {
    for (const Ref<Toggle>& toggle : toggles) {
        if (!toggle) continue;
        // Removing first makes connecting repeatable: Initialize may connect a row that SetToggles
        // has already connected, and each toggle must still call the handler once.
        toggle->OnValueChanged().RemoveListener({this, &IndexedToggleGroup::OnToggleValueChanged});
        if (connect) toggle->OnValueChanged().AddListener({this, &IndexedToggleGroup::OnToggleValueChanged});
    }
}

void IndexedToggleGroup::SetToggles(std::vector<Ref<Toggle>> value) {
    // The old toggles have to be released before the row is replaced, or they would go on
    // reporting to this group.
    Connect(false);
    toggles = std::move(value);
    Connect(true);
    // Keeps the index within the new row: 4 becomes 2 with three toggles, and −1 becomes 0. A
    // changed index raises the events.
    SetSelectedIndex(std::clamp(selectedIndex, 0, std::max(static_cast<int>(toggles.size()) - 1, 0)));
}

void IndexedToggleGroup::SetSelectedIndex(int value) {
    // The index is recorded even while events are muted; SwitchQuietly relies on that and restores
    // it afterwards.
    if (std::exchange(selectedIndex, value) == value || !eventsEnabled) return;
    selectionChanged.Invoke(value);
    onSelectionChanged.Invoke();
}

void IndexedToggleGroup::Initialize() {
    // Runs once, whether creation or an outside caller gets here first.
    if (std::exchange(isInitialized, true)) return;
    if (toggles.empty()) SetToggles(GetComponentsInChildren<Toggle>());
    if (toggles.empty()) return;
    Connect(true);
    // The argument is ignored; the call takes the selection from the toggles as they stand now.
    OnToggleValueChanged(true);
}

void IndexedToggleGroup::OnToggleValueChanged(bool) {
    // The first toggle that is on wins, and empty entries are skipped but still count towards the
    // index.
    const auto on = std::ranges::find_if(toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    SetSelectedIndex(on == toggles.end() ? -1 : static_cast<int>(on - toggles.begin()));
}

void IndexedToggleGroup::SwitchQuietly(int index, bool triggerChangeEvent) {
    const int before = selectedIndex;
    // Setting the toggles one by one passes through states nobody should hear of. Going from 0 to
    // 2, toggle 0 may go off before 2 comes on, which would report −1 in between.
    eventsEnabled = false;
    for (int i = 0; i < std::ssize(toggles); ++i) {
        if (toggles[i]) toggles[i]->SetIsOn(i == index);
    }
    // The handler has recorded the new index by now; whether it is news is judged against the index before the call.
    selectedIndex = before;
    eventsEnabled = triggerChangeEvent;
    // Raises at most one change, from the old index to the new, and none if the caller asked for
    // silence.
    SetSelectedIndex(index);
    eventsEnabled = true;
}

void IndexedToggleGroup::SetActiveToggle(int index, bool triggerChangeEvent) {
    if (index < 0 || index >= std::ssize(toggles) || index == selectedIndex) return;
    SwitchQuietly(index, triggerChangeEvent);
}

void IndexedToggleGroup::TurnOffAllToggles(bool triggerChangeEvent) {
    if (toggles.empty()) return;
    // Permission to have no toggle on must be given before the toggles are switched off.
    if (const Ref<ToggleGroup> group = GetToggleGroup()) group->SetAllowSwitchOff(true);
    SwitchQuietly(-1, triggerChangeEvent);
}

void TabNavigationGroup::Describe(TypeBuilder<TabNavigationGroup>& type) {
    type.Base<Component>()
        .Field("navigationFlow", &TabNavigationGroup::navigationFlow)
        .Field("selectables", &TabNavigationGroup::selectables);
}

TabNavigationGroup::TabNavigationGroup() = default;
TabNavigationGroup::~TabNavigationGroup() = default;

void TabNavigationGroup::OnUpdate() {
    const Input& input = Input::Current();
    if (input.WentDown(Key::Tab)) {
        // The stroke carries its own Shift state, which still counts if Shift is released within
        // the same frame, when IsHeld could miss it.
        const bool shifted = std::ranges::any_of(input.Events(), [](const DeviceEvent& event) {
            const auto* stroke = std::get_if<KeyStroke>(&event);
            return stroke && stroke->Key == Key::Tab && stroke->IsDown && stroke->Shift;
        });
        HandleHotkeySelect(shifted || input.IsHeld(Key::LeftShift) || input.IsHeld(Key::RightShift), true);
    }
    if (input.WentDown(Key::Return) || input.WentDown(Key::KeypadEnter)) {
        // Without wrapping, Return on the last member finds that member itself and clicks it,
        // rather than jumping back to the first.
        const Ref<Selectable> found = HandleHotkeySelect(false, false);
        if (!found) return;
        if (const Ref<IClickHandler> clickable = found->GetComponent<IClickHandler>()) {
            clickable->OnPointerClick(PointerData{});
        }
    }
}

Ref<Selectable> TabNavigationGroup::HandleHotkeySelect(bool isNavigateBackward, bool isWrapAround) {
    const Ref<SceneObject> selected = EventSystem::Current().Selected();
    if (selectables.empty() || !selected) return nullptr;
    const Ref<Selectable> current = selected->GetComponent<Selectable>();
    // A selection outside this form is left alone, so several groups can listen to the same keys.
    if (!current || std::ranges::find(selectables, current) == selectables.end()) return nullptr;
    const Ref<Selectable> next = FindNextSelectable(current, isNavigateBackward, isWrapAround);
    if (next && next->IsInteractable()) EventSystem::Current().Select(&next->Object());
    return next;
}

Ref<Selectable> TabNavigationGroup::FindNextSelectable(const Ref<Selectable>& currentSelectable,
                                                       bool isNavigateBackward, bool isWrapAround) {
    // Empty entries must go before the sort, which dereferences each member.
    std::erase(selectables, nullptr);
    const bool vertical = navigationFlow == NavigationFlow::Vertical;
    // Sorted on every call, since members may have moved. Vertical flow puts the greater y first;
    // the other flows both run from smaller to greater x.
    std::ranges::sort(selectables, [vertical](const Ref<Selectable>& a, const Ref<Selectable>& b) {
        const Vector3 p = a->GetTransform().Position(), q = b->GetTransform().Position();
        if (vertical) return p.y != q.y ? p.y > q.y : p.x > q.x;
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    const auto found = std::ranges::find(selectables, currentSelectable);
    if (found == selectables.end()) return nullptr;
    const int index = static_cast<int>(found - selectables.begin()), last = static_cast<int>(selectables.size()) - 1;
    int next = isNavigateBackward ? index - 1 : index + 1;
    // With five members, forward from index 4 gives 5, which wraps to 0 or stays at 4. Backward
    // from 0 gives −1, which wraps to 4 or stays at 0.
    if (next > last) next = isWrapAround ? 0 : index;
    if (next < 0) next = isWrapAround ? last : index;
    return selectables[next];
}

}  // namespace Praxim
