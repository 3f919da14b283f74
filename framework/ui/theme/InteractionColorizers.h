#pragma once

#include <vector>

#include "engine/ui/events/Selectable.h"

namespace Praxim {

class Toggle;

/// Colours graphics as its object is pressed and released. Hovering changes nothing, as on a touch screen.
class InteractionGraphicColorizerBase : public Component, public IPressHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    static void Describe(TypeBuilder<InteractionGraphicColorizerBase>& type);

    Ref<Selectable> TargetSelectable() const { return targetSelectable; }
    bool TargetSelectableIsNotInteractable() const;
    SelectionState CurrentSelectionState() const { return currentSelectionState; }
    void DoStateTransition(SelectionState state, bool instant);

    /// A change shows at the next transition.
    ColorBlock Colors;
    bool IsPressedEnabled = true;
    bool IgnoreEvents = false;

protected:
    virtual bool IgnoresPresses() const { return IgnoreEvents || TargetSelectableIsNotInteractable(); }
    /// By default the block's, times its multiplier unless that is zero.
    virtual Color ColorOf(SelectionState state) const;
    /// By default it is tinted.
    virtual void StartColorTween(Graphic& graphic, Color color, float seconds);
    void ColorAll(Color color, bool instant);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnPointerDown(const PointerData&) final;
    void OnPointerUp(const PointerData&) final;

    std::vector<Ref<Graphic>> graphicTargets;
    bool respectInteractable = true;
    Ref<Selectable> targetSelectable;
    SelectionState currentSelectionState = SelectionState::Normal;
};

/// Tints its `graphicTargets`.
class InteractionGraphicColorizerMulti final : public InteractionGraphicColorizerBase {};

/// Tints its `graphicTargets`, and also shows whether its `targetSelectable` is switched off.
class InteractionGraphicColorizer final : public InteractionGraphicColorizerBase {
public:
    static void Describe(TypeBuilder<InteractionGraphicColorizer>& type);

    void UpdateInteractable();
    void SetColor(Color color) { ColorAll(color, true); }

private:
    void OnEnabled() override;
    void OnUpdate() override { UpdateInteractable(); }

    bool isDisabledEnabled = true;
    bool wasTargetPreviouslySelectable = true;
};

/// Sets the colour of its `graphicTargets`, to one of its own while its toggle is on.
class InteractionToggleColorizer final : public InteractionGraphicColorizerBase, public IHoverHandler {
public:
    static void Describe(TypeBuilder<InteractionToggleColorizer>& type);

    Color OnColor() const { return onColor; }
    void SetOnColor(Color value);

private:
    bool IgnoresPresses() const override;
    Color ColorOf(SelectionState state) const override;
    void StartColorTween(Graphic& graphic, Color color, float seconds) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerEnter(const PointerData&) override { isPointerInside = true; }
    void OnPointerExit(const PointerData&) override { isPointerInside = false; }
    void OnToggleValueChanged();

    Ref<Toggle> toggle;
    Color onColor{0, 0, 1};
    bool isPointerInside = false;
};

}  // namespace Praxim
