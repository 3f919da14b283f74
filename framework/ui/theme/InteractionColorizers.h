#pragma once

#include <vector>

#include "engine/ui/events/Handlers.h"
#include "engine/ui/events/Selectable.h"

namespace Praxim {

class Toggle;

/// Colours graphics as their control is pressed and released, and when it is switched off. Hovering changes nothing,
/// as on a touch screen.
class InteractionGraphicColorizerBase : public Component, public IPressHandler, public IHoverHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    /// The graphic, its colours, and which of the looks it shows.
    struct InteractionGraphicColorizerData {
        static void Describe(TypeBuilder<InteractionGraphicColorizerData>& type);

        /// Always false; setting it only says so.
        bool IsHoverEnabled() const { return false; }
        void SetIsHoverEnabled(bool value);

        Ref<Graphic> TargetGraphic;
        ColorBlock Colors;
        bool IsPressedEnabled = true;
        bool IsDisabledEnabled = true;
    };

    static void Describe(TypeBuilder<InteractionGraphicColorizerBase>& type);

    /// A new block shows at the next transition.
    const ColorBlock& Colors() const { return colorizerData.Colors; }
    void SetColors(const ColorBlock& colors) { colorizerData.Colors = colors; }
    InteractionGraphicColorizerData& ColorizerData() { return colorizerData; }
    const Ref<Selectable>& TargetSelectable() const { return targetSelectable; }
    void SetTargetSelectable(Ref<Selectable> value) { targetSelectable = std::move(value); }
    SelectionState CurrentSelectionState() const { return currentSelectionState; }
    void SetCurrentSelectionState(SelectionState state) { currentSelectionState = state; }
    /// Only when it respects its selectable's switch.
    bool TargetSelectableIsNotInteractable() const;

protected:
    /// The block's colour of that state times its multiplier; a multiplier nearer 0 than `zero` counts as 1.
    Color ColorOf(SelectionState state, float zero) const;

    InteractionGraphicColorizerData colorizerData;
    bool isPointerInside = false;

private:
    void OnPointerEnter(const PointerData&) final { isPointerInside = true; }
    void OnPointerExit(const PointerData&) final { isPointerInside = false; }

    bool respectInteractable = true;
    Ref<Selectable> targetSelectable;
    SelectionState currentSelectionState = SelectionState::Normal;
};

/// Colours its data's graphic, and shows when its `targetSelectable` is switched off.
class InteractionGraphicColorizer final : public InteractionGraphicColorizerBase {
public:
    static void Describe(TypeBuilder<InteractionGraphicColorizer>& type);

    bool HoverEnabled() const { return false; }
    void SetHoverEnabled(bool value);
    bool PressedEnabled() const { return colorizerData.IsPressedEnabled; }
    void SetPressedEnabled(bool value) { colorizerData.IsPressedEnabled = value; }
    /// The data's graphic, or else the one on its own object; only the data's is ever coloured.
    Ref<Graphic> TargetGraphic() const;
    bool IsIgnoreEventsEnabled() const { return isIgnoreEventsEnabled; }
    void SetIsIgnoreEventsEnabled(bool value) { isIgnoreEventsEnabled = value; }

    void DoStateTransition(SelectionState state, bool instant);
    /// Follows the selectable's switch; it runs every frame.
    void UpdateInteractable();
    void SetColor(Color targetColor);
    /// Shows the normal look of the new data at once.
    void SetData(InteractionGraphicColorizerData data);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override { UpdateInteractable(); }
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;

    void StartColorTween(Color targetColor, bool instant);

    Color originalGraphicColor = Color::White();
    bool wasTargetPreviouslySelectable = false;
    bool isIgnoreEventsEnabled = false;
};

/// Colours its `graphicTargets`.
class InteractionGraphicColorizerMulti final : public InteractionGraphicColorizerBase {
public:
    static void Describe(TypeBuilder<InteractionGraphicColorizerMulti>& type);

    bool IgnoreEvents = false;
    bool IsHoverEnabled() const { return false; }
    void SetIsHoverEnabled(bool value) { colorizerData.SetIsHoverEnabled(value); }
    bool IsPressedEnabled() const { return colorizerData.IsPressedEnabled; }
    void SetIsPressedEnabled(bool value) { colorizerData.IsPressedEnabled = value; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;

    void DoStateTransition(SelectionState state, bool instant);
    void StartColorTween(Graphic* targetGraphic, Color targetColor, bool instant);

    std::vector<Ref<Graphic>> graphicTargets;
    std::vector<Color> originalGraphicColors;
};

/// Sets the colour of its `graphicTargets`, to one of its own while its toggle is on.
class InteractionToggleColorizer final : public InteractionGraphicColorizerBase {
public:
    static void Describe(TypeBuilder<InteractionToggleColorizer>& type);

    bool IgnoreEvents = false;
    bool IsHoverEnabled() const { return false; }
    void SetIsHoverEnabled(bool value) { colorizerData.SetIsHoverEnabled(value); }
    bool IsPressedEnabled() const { return colorizerData.IsPressedEnabled; }
    void SetIsPressedEnabled(bool value) { colorizerData.IsPressedEnabled = value; }
    Color OnColor() const { return onColor; }
    /// Shows it at once if it applies.
    void SetOnColor(Color value);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;

    /// Presses do nothing while the toggle is on, off limits or missing.
    bool IgnoreEvent() const;
    void OnToggleValueChanged(bool value);
    void DoStateTransition(SelectionState state, bool instant);
    void StartColorTween(Graphic* targetGraphic, Color targetColor, bool instant);

    Ref<Toggle> toggle;
    Color onColor{0, 0, 1};
    std::vector<Ref<Graphic>> graphicTargets;
};

}  // namespace Praxim
