#include "framework/ui/theme/InteractionColorizers.h"

#include <array>
#include <utility>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/widgets/Toggle.h"

namespace Praxim {

void InteractionGraphicColorizerBase::Describe(TypeBuilder<InteractionGraphicColorizerBase>& type) {
    using Self = InteractionGraphicColorizerBase;
    type.Base<Component>()
        .Field("graphicTargets", &Self::graphicTargets)
        .Field("colors", &Self::Colors)
        .Field("isPressedEnabled", &Self::IsPressedEnabled)
        .Field("ignoreEvents", &Self::IgnoreEvents)
        .Field("respectInteractable", &Self::respectInteractable)
        .Field("targetSelectable", &Self::targetSelectable);
}

bool InteractionGraphicColorizerBase::TargetSelectableIsNotInteractable() const {
    return respectInteractable && targetSelectable && !targetSelectable->Interactable();
}

void InteractionGraphicColorizerBase::DoStateTransition(SelectionState state, bool instant) {
    currentSelectionState = state;
    ColorAll(ColorOf(state), instant);
}

Color InteractionGraphicColorizerBase::ColorOf(SelectionState state) const {
    const std::array byState{Colors.Normal, Colors.Highlighted, Colors.Pressed, Colors.Disabled};
    return byState.at(static_cast<size_t>(state)) * (Colors.Multiplier == 0 ? 1 : Colors.Multiplier);
}

void InteractionGraphicColorizerBase::StartColorTween(Graphic& graphic, Color color, float seconds) {
    graphic.FadeTint(color, seconds);
}

void InteractionGraphicColorizerBase::ColorAll(Color color, bool instant) {
    for (const Ref<Graphic>& graphic : graphicTargets) {
        if (graphic) StartColorTween(*graphic, color, instant ? 0 : Colors.FadeDuration);
    }
}

void InteractionGraphicColorizerBase::OnEnabled() {
    if (!IgnoreEvents) DoStateTransition(SelectionState::Normal, true);
}

void InteractionGraphicColorizerBase::OnDisabled() {
    ColorAll(Color::White(), true);
}

void InteractionGraphicColorizerBase::OnPointerDown(const PointerData&) {
    if (IsPressedEnabled && !IgnoresPresses()) DoStateTransition(SelectionState::Pressed, false);
}

void InteractionGraphicColorizerBase::OnPointerUp(const PointerData&) {
    if (!IgnoresPresses()) DoStateTransition(SelectionState::Normal, false);
}

void InteractionGraphicColorizer::Describe(TypeBuilder<InteractionGraphicColorizer>& type) {
    type.Base<InteractionGraphicColorizerBase>()
        .Field("isDisabledEnabled", &InteractionGraphicColorizer::isDisabledEnabled)
        .Method("SetColor", &InteractionGraphicColorizer::SetColor);
}

void InteractionGraphicColorizer::OnEnabled() {
    InteractionGraphicColorizerBase::OnEnabled();
    wasTargetPreviouslySelectable = true;
    UpdateInteractable();
}

void InteractionGraphicColorizer::UpdateInteractable() {
    if (!TargetSelectable()) return;
    const bool interactable = TargetSelectable()->Interactable();
    if (std::exchange(wasTargetPreviouslySelectable, interactable) == interactable) return;
    if (interactable) {
        DoStateTransition(SelectionState::Normal, false);
    } else if (isDisabledEnabled) {
        DoStateTransition(SelectionState::Disabled, false);
    }
}

void InteractionToggleColorizer::Describe(TypeBuilder<InteractionToggleColorizer>& type) {
    type.Base<InteractionGraphicColorizerBase>()
        .Field("toggle", &InteractionToggleColorizer::toggle)
        .Field("onColor", &InteractionToggleColorizer::onColor, &InteractionToggleColorizer::SetOnColor);
}

void InteractionToggleColorizer::SetOnColor(Color value) {
    onColor = value;
    DoStateTransition(CurrentSelectionState(), false);
}

bool InteractionToggleColorizer::IgnoresPresses() const {
    return IgnoreEvents || !toggle || !toggle->Interactable() || toggle->IsOn();
}

Color InteractionToggleColorizer::ColorOf(SelectionState state) const {
    if (!toggle || !toggle->IsOn()) return InteractionGraphicColorizerBase::ColorOf(state);
    return (toggle->Interactable() ? onColor : onColor.WithAlpha(onColor.a / 2)) * Colors.Multiplier;
}

void InteractionToggleColorizer::StartColorTween(Graphic& graphic, Color color, float seconds) {
    if (seconds > 0) {
        Tweens::Recolor(graphic, color, seconds);
    } else {
        graphic.SetColor(color);
    }
}

void InteractionToggleColorizer::OnEnabled() {
    if (toggle) toggle->OnValueChanged().AddListener({this, &InteractionToggleColorizer::OnToggleValueChanged});
    if (!IgnoreEvents) DoStateTransition(SelectionState::Normal, false);
}

void InteractionToggleColorizer::OnDisabled() {
    if (toggle) toggle->OnValueChanged().RemoveListener({this, &InteractionToggleColorizer::OnToggleValueChanged});
    isPointerInside = false;
    ColorAll(Colors.Normal, false);
}

void InteractionToggleColorizer::OnToggleValueChanged() {
    if (IgnoreEvents) return;
    const SelectionState resting = toggle->Interactable() ? SelectionState::Normal : SelectionState::Disabled;
    DoStateTransition(isPointerInside ? SelectionState::Highlighted : resting, false);
}

}  // namespace Praxim
