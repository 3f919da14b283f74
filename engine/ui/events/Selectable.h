#pragma once

#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/CanvasGroup.h"

namespace Praxim {

class Graphic;

/// What a control's graphic is multiplied by in each state.
struct ColorBlock {
    static void Describe(TypeBuilder<ColorBlock>& type);

    Color Normal = Color::White();
    Color Highlighted{0.96f, 0.96f, 0.96f};
    Color Pressed{0.88f, 0.88f, 0.88f};
    Color Selected{0.92f, 0.92f, 0.92f};
    Color Disabled = Color::White();
    float Multiplier = 1;
    float FadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

/// The base of controls: it can be switched off, can have the keyboard, and shows its state by tinting a graphic.
class Selectable : public Component,
                   public IHoverHandler,
                   public IPressHandler,
                   public IFocusHandler,
                   public IGroupObserver {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    /// Its own switch.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Whether it answers the user now: it is enabled, its switch is on, and its canvas groups allow it.
    bool IsInteractable() const;

    void Select();
    bool IsSelected() const { return isSelected; }

    /// Unless set, the graphic on its own object.
    Ref<Graphic> TargetGraphic() const;
    void SetTargetGraphic(Ref<Graphic> value);
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value);

    // Overrides of these call them.
    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;
    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnSelected() override;
    void OnDeselected() override;
    void OnGroupChanged() override;

    /// False, or Return would work a button again long after a dialog has covered it. A text field overrides this.
    bool SelectsOnPress() const override { return false; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

private:
    Color StateColor() const;
    void ShowState(bool atOnce = false);
    void Dim();

    bool interactable = true;
    /// Whether `Select` gives it the keyboard.
    bool focusable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    /// Below 1, the whole control fades to this, through its canvas group, while its own switch is off.
    float disabledAlpha = 1;

    bool isHovered = false;
    bool isPressed = false;
    bool isSelected = false;
    /// The tint is written only when this changes, so that others can tint the graphic too.
    Color shownColor = Color::White();
};

}  // namespace Praxim
