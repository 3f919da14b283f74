#pragma once

#include <vector>

#include "engine/scene/EngineEvent.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

class Selectable;
class Toggle;
class ToggleGroup;

/// Which of an ordered row of toggles is on, as an index, −1 for none. With no toggles given it takes those on its
/// object and below, as the scene made them.
class IndexedToggleGroup final : public Component, public IInitializable {
public:
    static void Describe(TypeBuilder<IndexedToggleGroup>& type);

    IndexedToggleGroup();
    ~IndexedToggleGroup() override;

    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }
    /// Takes the new row, and an index within it, without switching any toggle.
    void SetToggles(std::vector<Ref<Toggle>> value);
    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int value);
    /// The one set in the scene, or else the one on its object.
    Ref<ToggleGroup> GetToggleGroup() const;

    /// Switches on that toggle alone. Nothing happens for an index outside the row or the one already selected.
    void SetActiveToggle(int index, bool triggerChangeEvent);
    void TurnOffAllToggles(bool triggerChangeEvent);

    void Initialize() override;

    EngineEvent<int>& SelectionChanged() { return selectionChanged; }

private:
    void OnCreated() override { Initialize(); }
    void OnToggleValueChanged(bool);
    void Connect(bool connect);
    void SwitchQuietly(int index, bool triggerChangeEvent);

    std::vector<Ref<Toggle>> toggles;
    EngineEvent<> onSelectionChanged;
    Ref<ToggleGroup> toggleGroup;
    bool isInitialized = false;
    int selectedIndex = -1;
    bool eventsEnabled = true;
    EngineEvent<int> selectionChanged;
};

/// Keyboard order for a form: Tab and Shift+Tab go through its members in reading order, and Return goes to the next
/// one and clicks it, so that Return in the last field presses the button after it.
class TabNavigationGroup final : public Component {
public:
    enum class NavigationFlow { Automatic, Vertical, Horizontal };

    static void Describe(TypeBuilder<TabNavigationGroup>& type);

    TabNavigationGroup();
    ~TabNavigationGroup() override;

    /// Selects the neighbour of the selected member, if it can be operated, and returns it; none when the selection is
    /// not a member.
    Ref<Selectable> HandleHotkeySelect(bool isNavigateBackward, bool isWrapAround);
    Ref<Selectable> FindNextSelectable(const Ref<Selectable>& currentSelectable, bool isNavigateBackward,
                                       bool isWrapAround);

private:
    void OnUpdate() override;

    NavigationFlow navigationFlow = NavigationFlow::Vertical;
    std::vector<Ref<Selectable>> selectables;
};

}  // namespace Praxim
