/*
 * Turns presses, the switching of a selectable and the changes of a toggle into colours on
 * graphics. An event picks a SelectionState, DoStateTransition gets the colour for it from
 * ColorOf, and StartColorTween applies that colour at once or over the block's FadeDuration. The
 * single and multi colorizers work on a graphic's tint, the toggle colorizer on its colour. The
 * first two record the tints when enabled and put them back when disabled, so there the recording
 * has to come before the first transition.
 */
#include "framework/ui/theme/InteractionColorizers.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

namespace {

/// A multiplier nearer 0 than these counts as 1.
constexpr float SingleZero = 1e-7f, MultiZero = 1e-4f;

}  // namespace

void InteractionGraphicColorizerBase::InteractionGraphicColorizerData::Describe(
    TypeBuilder<InteractionGraphicColorizerData>& type) {
    using Self = InteractionGraphicColorizerData;
    type.Field("targetGraphic", &Self::TargetGraphic)
        .Field("colors", &Self::Colors)
        .Field("isPressedEnabled", &Self::IsPressedEnabled)
        .Field("isDisabledEnabled", &Self::IsDisabledEnabled);
}

void InteractionGraphicColorizerBase::InteractionGraphicColorizerData::SetIsHoverEnabled(bool) {
    Logger::Warning("Hover is not supported on touch platforms");
}

void InteractionGraphicColorizerBase::Describe(TypeBuilder<InteractionGraphicColorizerBase>& type) {
    using Self = InteractionGraphicColorizerBase;
    type.Base<Component>()
        .Field("colorizerData", &Self::colorizerData)
        .Field("respectInteractable", &Self::respectInteractable)
        .Field("targetSelectable", &Self::targetSelectable);
}

// A missing selectable counts as interactable, so a colorizer without one still answers presses.
bool InteractionGraphicColorizerBase::TargetSelectableIsNotInteractable() const {
    return respectInteractable && targetSelectable && !targetSelectable->Interactable();
}

Color InteractionGraphicColorizerBase::ColorOf(SelectionState state, float zero) const {
    const ColorBlock& colors = colorizerData.Colors;
    // Magenta is left only for a value outside the enum, as each named state replaces it.
    Color color{1, 0, 1};
    switch (state) {
        case SelectionState::Normal: color = colors.Normal; break;
        case SelectionState::Highlighted: color = colors.Highlighted; break;
        case SelectionState::Pressed: color = colors.Pressed; break;
        case SelectionState::Disabled: color = colors.Disabled; break;
    }
    // An unset multiplier of 0 would wipe out the colour, hence the threshold. For a multiplier of
    // 0.00001, MultiZero gives 1 while SingleZero keeps 0.00001. With a `zero` of 0 the test can't
    // hold, and the multiplier is used as it is, even when it is 0.
    return color * (std::abs(colors.Multiplier) < zero ? 1 : colors.Multiplier);
}

void InteractionGraphicColorizer::Describe(TypeBuilder<InteractionGraphicColorizer>& type) {
    type.Base<InteractionGraphicColorizerBase>()
        .Field("isIgnoreEventsEnabled", &InteractionGraphicColorizer::isIgnoreEventsEnabled)
        .Method("SetColor", &InteractionGraphicColorizer::SetColor);
}

// The value has no effect. Two warnings are logged, one here that names this component and one
// from the data.
void InteractionGraphicColorizer::SetHoverEnabled(bool value) {
    Logger::Warning(Log::Message(this, "Hover is not supported on a touch-only platorm"), this);
    colorizerData.SetIsHoverEnabled(value);
}

Ref<Graphic> InteractionGraphicColorizer::TargetGraphic() const {
    return colorizerData.TargetGraphic ? colorizerData.TargetGraphic : GetComponent<Graphic>();
}

void InteractionGraphicColorizer::DoStateTransition(SelectionState state, bool instant) {
    const Color color = ColorOf(state, SingleZero);
    // A transition asked for while the object is inactive is dropped, not kept for later.
    if (!Object().ActiveInHierarchy()) return;
    StartColorTween(color, instant);
}

void InteractionGraphicColorizer::StartColorTween(Color targetColor, bool instant) {
    if (const Ref<Graphic>& graphic = colorizerData.TargetGraphic) {
        graphic->FadeTint(targetColor, instant ? 0 : colorizerData.Colors.FadeDuration);
    }
}

void InteractionGraphicColorizer::SetColor(Color targetColor) {
    StartColorTween(targetColor, true);
}

void InteractionGraphicColorizer::SetData(InteractionGraphicColorizerData data) {
    colorizerData = std::move(data);
    DoStateTransition(SelectionState::Normal, true);
}

void InteractionGraphicColorizer::OnEnabled() {
    // The look it had before any was shown, which it gets back when this is switched off.
    if (const Ref<Graphic> graphic = TargetGraphic()) originalGraphicColor = graphic->Tint();
    // This has to follow the recording above, or the normal look would be taken for the original
    // one.
    if (!isIgnoreEventsEnabled && !TargetSelectableIsNotInteractable()) DoStateTransition(SelectionState::Normal, true);
    wasTargetPreviouslySelectable = !TargetSelectableIsNotInteractable();
}

void InteractionGraphicColorizer::OnDisabled() {
    // Goes straight to StartColorTween, as DoStateTransition does nothing once the object is
    // inactive.
    StartColorTween(originalGraphicColor, true);
}

// Compares with the value of the last call, so a fade starts once per change and not again every
// frame. The new value is stored even when the disabled look is turned off; otherwise the change
// back to interactable would go unnoticed. Without a selectable it returns early and leaves the
// stored value alone.
void InteractionGraphicColorizer::UpdateInteractable() {
    if (!TargetSelectable()) return;
    const bool interactable = TargetSelectable()->Interactable();
    if (interactable != wasTargetPreviouslySelectable) {
        if (interactable) {
            DoStateTransition(SelectionState::Normal, false);
        } else if (colorizerData.IsDisabledEnabled) {
            DoStateTransition(SelectionState::Disabled, false);
        }
    }
    wasTargetPreviouslySelectable = interactable;
}

void InteractionGraphicColorizer::OnPointerDown(const PointerData&) {
    if (!Enabled() || isIgnoreEventsEnabled || TargetSelectableIsNotInteractable()) return;
    if (TargetGraphic() && colorizerData.IsPressedEnabled) DoStateTransition(SelectionState::Pressed, false);
}

void InteractionGraphicColorizer::OnPointerUp(const PointerData&) {
    // A release is ignored when the selectable was switched off during the press, so that the
    // disabled look isn't replaced by the normal one.
    if (Enabled() && !isIgnoreEventsEnabled && !TargetSelectableIsNotInteractable()) {
        DoStateTransition(SelectionState::Normal, false);
    }
}

void InteractionGraphicColorizerMulti::Describe(TypeBuilder<InteractionGraphicColorizerMulti>& type) {
    using Self = InteractionGraphicColorizerMulti;
    type.Base<InteractionGraphicColorizerBase>()
        .Field("graphicTargets", &Self::graphicTargets)
        .Field("ignoreEvents", &Self::IgnoreEvents);
}

void InteractionGraphicColorizerMulti::DoStateTransition(SelectionState state, bool instant) {
    const Color color = ColorOf(state, MultiZero);
    for (const Ref<Graphic>& graphic : graphicTargets) {
        // Each target is tested by its own object, which need not be this one, so an inactive
        // target is skipped without holding up the others.
        if (graphic && graphic->Object().ActiveInHierarchy()) StartColorTween(graphic.Get(), color, instant);
    }
}

void InteractionGraphicColorizerMulti::StartColorTween(Graphic* targetGraphic, Color targetColor, bool instant) {
    if (targetGraphic) targetGraphic->FadeTint(targetColor, instant ? 0 : colorizerData.Colors.FadeDuration);
}

void InteractionGraphicColorizerMulti::OnEnabled() {
    // Keeps one entry per target at the same index. A null target leaves its entry unused, and
    // OnDisabled passes over it because StartColorTween ignores null.
    originalGraphicColors.resize(graphicTargets.size(), Color::White());
    for (size_t i = 0; i < graphicTargets.size(); ++i) {
        if (graphicTargets[i]) originalGraphicColors[i] = graphicTargets[i]->Tint();
    }
    if (!IgnoreEvents) DoStateTransition(SelectionState::Normal, true);
}

void InteractionGraphicColorizerMulti::OnDisabled() {
    // Both sizes bound the loop, because the list of targets may have changed length since the
    // tints were recorded. Targets beyond the recorded ones keep the tint they have.
    for (size_t i = 0; i < graphicTargets.size() && i < originalGraphicColors.size(); ++i) {
        StartColorTween(graphicTargets[i].Get(), originalGraphicColors[i], true);
    }
}

void InteractionGraphicColorizerMulti::OnPointerDown(const PointerData&) {
    if (IgnoreEvents || graphicTargets.empty() || TargetSelectableIsNotInteractable()) return;
    if (colorizerData.IsPressedEnabled) DoStateTransition(SelectionState::Pressed, false);
}

void InteractionGraphicColorizerMulti::OnPointerUp(const PointerData&) {
    if (!IgnoreEvents && !graphicTargets.empty() && !TargetSelectableIsNotInteractable()) {
        DoStateTransition(SelectionState::Normal, false);
    }
}

void InteractionToggleColorizer::Describe(TypeBuilder<InteractionToggleColorizer>& type) {
    using Self = InteractionToggleColorizer;
    // onColor is registered together with its setter, which also repaints the targets.
    type.Base<InteractionGraphicColorizerBase>()
        .Field("toggle", &Self::toggle)
        .Field("onColor", &Self::onColor, &Self::SetOnColor)
        .Field("graphicTargets", &Self::graphicTargets)
        .Field("ignoreEvents", &Self::IgnoreEvents);
}

void InteractionToggleColorizer::SetOnColor(Color value) {
    onColor = value;
    // With the toggle off this repaints the colour of the current state, and the new onColor is
    // first seen when the toggle goes on.
    DoStateTransition(CurrentSelectionState(), false);
}

bool InteractionToggleColorizer::IgnoreEvent() const {
    // Being on is a reason to ignore a press because DoStateTransition then gives the same colour
    // for every state.
    return IgnoreEvents || !toggle || !toggle->Interactable() || toggle->IsOn() || graphicTargets.empty();
}

void InteractionToggleColorizer::DoStateTransition(SelectionState state, bool instant) {
    const ColorBlock& colors = colorizerData.Colors;
    Color color = ColorOf(state, 0);
    if (toggle && toggle->IsOn()) {
        // While the toggle is on, the state passed in no longer matters. If it can't be used, the
        // on colour gets half its alpha: 0.8 becomes 0.4 before the multiplier is applied. The
        // multiplier is used here without a threshold, like the 0 passed to ColorOf above.
        color = (toggle->Interactable() ? onColor : onColor.WithAlpha(onColor.a / 2)) * colors.Multiplier;
    }
    for (const Ref<Graphic>& graphic : graphicTargets) {
        if (graphic && graphic->Object().ActiveInHierarchy()) StartColorTween(graphic.Get(), color, instant);
    }
}

void InteractionToggleColorizer::StartColorTween(Graphic* targetGraphic, Color targetColor, bool instant) {
    if (!targetGraphic) return;
    // The engine's toggles have no transition mode of their own to switch the tween off.
    if (instant || colorizerData.Colors.FadeDuration <= 0) return targetGraphic->SetColor(targetColor);
    Tweens::Recolor(*targetGraphic, targetColor, colorizerData.Colors.FadeDuration);
}

void InteractionToggleColorizer::OnEnabled() {
    if (toggle) {
        // Removing first keeps a single subscription even if this runs twice in a row; a second
        // one would start every transition twice.
        toggle->OnValueChanged().RemoveListener({this, &InteractionToggleColorizer::OnToggleValueChanged});
        toggle->OnValueChanged().AddListener({this, &InteractionToggleColorizer::OnToggleValueChanged});
    }
    if (!IgnoreEvents) DoStateTransition(SelectionState::Normal, false);
}

void InteractionToggleColorizer::OnDisabled() {
    if (toggle) toggle->OnValueChanged().RemoveListener({this, &InteractionToggleColorizer::OnToggleValueChanged});
    // The pointer may leave while this is off. A flag left set would make the next toggle change
    // show the highlighted look with no pointer there.
    isPointerInside = false;
    for (const Ref<Graphic>& graphic : graphicTargets) {
        StartColorTween(graphic.Get(), colorizerData.Colors.Normal, false);
    }
}

void InteractionToggleColorizer::OnDestroyed() {
    // The listener holds a plain `this`, so it must not stay with a toggle that outlives this
    // component.
    if (toggle) toggle->OnValueChanged().RemoveListener({this, &InteractionToggleColorizer::OnToggleValueChanged});
}

void InteractionToggleColorizer::OnPointerDown(const PointerData&) {
    if (IgnoreEvent() || !colorizerData.IsPressedEnabled) return;
    // The state is stored as well as shown, because SetOnColor repaints from the stored one.
    SetCurrentSelectionState(SelectionState::Pressed);
    DoStateTransition(SelectionState::Pressed, false);
}

void InteractionToggleColorizer::OnPointerUp(const PointerData&) {
    if (IgnoreEvent()) return;
    SetCurrentSelectionState(SelectionState::Normal);
    DoStateTransition(SelectionState::Normal, false);
}

void InteractionToggleColorizer::OnToggleValueChanged(bool) {
    if (IgnoreEvents) return;
    // A pointer inside wins over a toggle that is off limits. The choice shows only when the
    // toggle has gone off, since DoStateTransition uses onColor while it is on.
    const SelectionState resting = isPointerInside                     ? SelectionState::Highlighted
                                   : toggle && !toggle->Interactable() ? SelectionState::Disabled
                                                                       : SelectionState::Normal;
    DoStateTransition(resting, false);
}

}  // namespace Praxim
