#include "framework/ui/panels/SupervisedPanelBase.h"

#include <fmt/format.h>

#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/foundation/color/NamedColors.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {

namespace Style = StringFormattingExtensions;

void TweenFadeSettings::Describe(TypeBuilder<TweenFadeSettings>& type) {
    using Self = TweenFadeSettings;
    type.Field("useTransitionFade", &Self::UseTransitionFade)
        .Field("separateDelayFactors", &Self::SeparateDelayFactors)
        .Field("fadeDurationScaleFactorIn", &Self::FadeDurationScaleFactorIn)
        .Field("fadeDelayFactorIn", &Self::FadeDelayFactorIn)
        .Field("fadeDurationScaleFactorOut", &Self::FadeDurationScaleFactorOut)
        .Field("fadeDelayFactorOut", &Self::FadeDelayFactorOut);
}

void SupervisedPanelBase::GroupFlags::Describe(TypeBuilder<GroupFlags>& type) {
    type.Field("recorded", &GroupFlags::recorded)
        .Field("interactable", &GroupFlags::interactable)
        .Field("blocksRayCasts", &GroupFlags::blocksRayCasts)
        .Field("ignoreParentGroups", &GroupFlags::ignoreParentGroups);
}

void SupervisedPanelBase::Describe(TypeBuilder<SupervisedPanelBase>& type) {
    using Self = SupervisedPanelBase;
    type.Base<Component>()
        .Field("showOnStart", &Self::showOnStart)
        .Field("isSupervised", &Self::isSupervised)
        .Field("instantShowOnStart", &Self::instantShowOnStart)
        .Field("deactivateOnHide", &Self::deactivateOnHide)
        .Field("ignoreTimeScale", &Self::ignoreTimeScale)
        .Field("transitionDuration", &Self::transitionDuration)
        .Field("transitionEvents", &Self::transitionEvents)
        .Field("debugLevel", &Self::debugLevel)
        .Field("tweenFadeSettings", &Self::tweenFadeSettings)
        .Field("groupFlags", &Self::groupFlags)
        .Alias("useTransitionFade", [](Self& panel, bool fade) { panel.tweenFadeSettings.UseTransitionFade = fade; })
        .Method("Show", [](Self& panel) { panel.Show(); })
        .Method("Hide", [](Self& panel) { panel.Hide(); });
}

void SupervisedPanelBase::ShowDelayed(float delaySeconds, Action onComplete, PanelTiming timing) {
    LogMethod("ShowDelayed");
    Execute::Delayed(delaySeconds, {this, [=, this] { Show(onComplete, timing); }});
}

void SupervisedPanelBase::HideDelayed(float delaySeconds, Action onComplete, PanelTiming timing) {
    LogMethod("HideDelayed");
    Execute::Delayed(delaySeconds, {this, [=, this] { Hide(onComplete, timing); }});
}

CanvasGroup& SupervisedPanelBase::GetCanvasGroup() {
    if (!canvasGroup) canvasGroup = Object().GetOrAddComponent<CanvasGroup>();
    if (!groupFlags.recorded) {
        groupFlags = {.recorded = true,
                      .interactable = canvasGroup->Interactable(),
                      .blocksRayCasts = canvasGroup->BlocksRaycasts(),
                      .ignoreParentGroups = canvasGroup->IgnoreParentGroups()};
    }
    return *canvasGroup;
}

void SupervisedPanelBase::ResetCanvasGroup() {
    CanvasGroup& group = GetCanvasGroup();
    group.SetInteractable(groupFlags.interactable);
    group.SetBlocksRaycasts(groupFlags.blocksRayCasts);
    group.SetIgnoreParentGroups(groupFlags.ignoreParentGroups);
}

void SupervisedPanelBase::ShutCanvasGroup() {
    CanvasGroup& group = GetCanvasGroup();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    group.SetIgnoreParentGroups(false);
}

void SupervisedPanelBase::ShieldCanvasGroup() {
    CanvasGroup& group = GetCanvasGroup();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(groupFlags.blocksRayCasts);
}

void SupervisedPanelBase::UpdateTransitionState(TransitionState newState) {
    if (std::exchange(transitionState, newState) == newState || !Allow(debugLevel, DebugLevel::Verbose)) return;
    Logger::Info(Style::C(Style::B(Object().Name()), C::White) + Style::C(" panel is changing state to ", C::Gray) +
                     Style::C(Value(newState).ToString(), C::Magenta),
                 this);
}

Sequence SupervisedPanelBase::NewSequence() {
    const Sequence sequence = Tweens::NewSequence(this);
    sequence.SetUnscaledTime(ignoreTimeScale);
    return sequence;
}

Tween SupervisedPanelBase::NewFade(bool showing, float duration, AnyEasing easing) {
    const TweenFadeSettings& fade = tweenFadeSettings;
    if (!fade.UseTransitionFade) return nullptr;
    const bool out = !showing && fade.SeparateDelayFactors;
    const float length = duration * (out ? fade.FadeDurationScaleFactorOut : fade.FadeDurationScaleFactorIn);
    return WithEasing(Tweens::Fade(GetCanvasGroup(), showing ? 1 : 0, length), easing)
        .SetDelay(duration * (out ? fade.FadeDelayFactorOut : fade.FadeDelayFactorIn))
        .SetUnscaledTime(ignoreTimeScale);
}

void SupervisedPanelBase::SkipFade(bool showing) {
    if (tweenFadeSettings.UseTransitionFade) GetCanvasGroup().SetAlpha(showing ? 1 : 0);
}

void SupervisedPanelBase::LogError(std::string_view message) const {
    if (Allow(debugLevel, DebugLevel::Error)) Logger::Error(message, this);
}

void SupervisedPanelBase::LogWarning(std::string_view message) const {
    if (Allow(debugLevel, DebugLevel::Warning)) Logger::Warning(message, this);
}

void SupervisedPanelBase::LogVerbose(std::string_view message) const {
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info(message, this);
}

void SupervisedPanelBase::LogInfo(std::string_view message) const {
    if (Allow(debugLevel, DebugLevel::Info)) Logger::Info(message, this);
}

void SupervisedPanelBase::LogMethod(std::string_view method) const {
    LogVerbose(Log::Method(this, method));
}

void SupervisedPanelBase::LogReversal() const {
    if (!Allow(debugLevel, DebugLevel::Verbose)) return;
    const bool showing = transitionState == TransitionState::ShowTransition;
    const std::string line =
        fmt::format("{0} panel is in {1} transition. Attempting to kill {1} sequence and {2} panel.",
                    Style::B(Object().Name()), showing ? "show" : "hide", showing ? "hide" : "show");
    Logger::Info(Style::C(line, C::OrangeRed), this);
}

void SupervisedPanelBase::OnDestroyed() {
    PanelSupervisor::RemovePanel(*this);
    OnOnDestroy();
}

}  // namespace Praxim
