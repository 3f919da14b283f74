#pragma once

#include <vector>

#include "engine/scene/EngineEvent.h"
#include "engine/ui/events/Selectable.h"

namespace Praxim {

class ToggleGroup;

/// A control that is on or off: a check box, a switch or, in a group, a radio button.
class Toggle : public Selectable, public IClickHandler, public ISubmitHandler {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return isOn; }
    /// A change raises `OnValueChanged` at once, after that of the toggle which it switches off in its group.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnSilently(bool value) { Set(value, false); }
    EngineEvent<bool>& OnValueChanged() { return onValueChanged; }

    Ref<ToggleGroup> Group() const { return group; }
    void SetGroup(Ref<ToggleGroup> value);

    void OnPointerClick(const PointerData&) override { OnSubmit(); }
    void OnSubmit() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool raise);
    void Store(bool value, bool raise);
    void ShowMarks(float seconds);
    void Join();
    void Leave();

    bool isOn = false;
    /// Shown only while it is on, and only while it is off.
    Ref<Graphic> onMark, offMark;
    Ref<ToggleGroup> group;
    EngineEvent<bool> onValueChanged;
};

/// Keeps at most one of the enabled toggles that name it on.
class ToggleGroup final : public Component {
public:
    static void Describe(TypeBuilder<ToggleGroup>& type);

    /// Whether the toggle that is on can be switched off, other than by switching another on.
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    /// The toggle that is on, if any.
    Ref<Toggle> ActiveToggle() const;

private:
    friend class Toggle;

    void SwitchOffAllBut(const Toggle& kept, bool raise);

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> members;
};

}  // namespace Praxim
