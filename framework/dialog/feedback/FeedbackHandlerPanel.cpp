/*
 * Takes feedback messages from the event bus and shows them one at a time on a supervised panel
 * found among the children. While enabled, messages pass from HandleFeedbackMessage to
 * ShowFeedback, which writes the observables and shows the panel, or parks the message and starts
 * hiding the current one. OnHideComplete then shows the parked message, and OnUpdate hides a
 * message whose time is up. There is one parking place, so a newer message replaces one that still
 * waits.
 */
#include "framework/dialog/feedback/FeedbackHandlerPanel.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/foundation/text/ReadSpeedGuestimator.h"
#include "framework/services/config/App.h"
#include "framework/ui/panels/SupervisedPanelBase.h"

namespace Praxim {

void FeedbackHandlerPanel::Describe(TypeBuilder<FeedbackHandlerPanel>& type) {
    type.Base<ObservablePanel>()
        .Property("TitleText", &FeedbackHandlerPanel::TitleText)
        .Property("FeedbackText", &FeedbackHandlerPanel::FeedbackText)
        .Property("Color", &FeedbackHandlerPanel::GetColor)
        .Property("IsVisible", &FeedbackHandlerPanel::IsVisible);
}

Ref<ISupervisedPanel> FeedbackHandlerPanel::Panel() {
    // Looked up on first use and then kept, inactive children included. A failed search is not
    // remembered, so the next call searches again, and callers must expect null.
    if (!messagePanel) messagePanel = Object().GetComponentInChildren<ISupervisedPanel>(Inactive::Include);
    return messagePanel;
}

void FeedbackHandlerPanel::OnCreated() {
    ObservablePanel::OnCreated();
    titleText.Set("");
    feedbackText.Set("");
    // The colour held at creation becomes the one that later messages fall back to.
    defaultColor = nextColor = color;
    isVisible = false;
    if (const Ref<ISupervisedPanel> panel = Panel()) {
        panel->Events().OnHideComplete.AddListener({this, &FeedbackHandlerPanel::OnHideComplete});
        panel->Events().OnShowStart.AddListener({this, [this] { isVisible = true; }});
        panel->Events().OnHideComplete.AddListener({this, [this] { isVisible = false; }});
        if (const Ref<SupervisedPanelBase> base = panel.As<SupervisedPanelBase>()) {
            base->SetDeactivateOnHide(false);
        }
    }
}

void FeedbackHandlerPanel::OnEnabled() {
    if (App::DebugLevel() >= DebugLevel::Verbose) {
        Logger::Info("Subscribing to " + StringFormattingExtensions::I("FeedbackEventMessage"), this);
    }
    EventBus::Subscribe(this, &FeedbackHandlerPanel::HandleFeedbackMessage);
}

void FeedbackHandlerPanel::OnDisabled() {
    if (App::DebugLevel() >= DebugLevel::Verbose) {
        Logger::Info("Unsubscribing from " + StringFormattingExtensions::I("FeedbackEventMessage"), this);
    }
    EventBus::Unsubscribe(this, &FeedbackHandlerPanel::HandleFeedbackMessage);
}

void FeedbackHandlerPanel::HandleFeedbackMessage(FeedbackEventMessage& message) {
    // No decoration at all gives Color(0, 0, 0), while a decoration without a background gives
    // none, which leads to defaultColor.
    const std::optional<Color> background =
        message.Decoration ? message.Decoration->BackgroundColor : std::optional<Color>(Color(0, 0, 0));
    ShowFeedback(message.Body, message.DisplaySeconds, message.Title, background);
}

void FeedbackHandlerPanel::ShowFeedback(const std::string& text, float displayTime,
                                        const std::optional<std::string>& title, std::optional<Color> newColor) {
    const Ref<ISupervisedPanel> panel = Panel();
    if (displayTime < 0.01f) displayTime = ReadSpeedGuestimator::Guestimate(text);
    // The transition is added to the display time: 3 s with a 0.5 s transition, asked for at 10 s,
    // ends at 13.5 s.
    hideFeedbackTime = Time::Now() + displayTime + (panel ? panel->TransitionDuration() : 0);
    nextTitleTextString = title.value_or("");
    nextTextString = text;
    nextColor = newColor.value_or(defaultColor);
    if (isVisible) {
        hasNext = true;
        Hide();
        return;
    }
    hasNext = false;
    if (newColor) color.Set(*newColor);
    titleText.Set(nextTitleTextString);
    feedbackText.Set(nextTextString);
    Show();
}

void FeedbackHandlerPanel::OnUpdate() {
    const Ref<ISupervisedPanel> panel = Panel();
    // Testing for Shown keeps Hide from being called again on each frame of the hide transition.
    if (panel && panel->State() == TransitionState::Shown && Time::Now() > hideFeedbackTime) Hide();
}

void FeedbackHandlerPanel::OnHideComplete() {
    // A message that came while another showed is shown now, even when it says the same again.
    if (hasNext) {
        // Cleared before Show, so that the next completed hide restores the default colour instead
        // of showing this message again.
        hasNext = false;
        color.Set(nextColor);
        titleText.Set(nextTitleTextString);
        feedbackText.Set(nextTextString);
        nextTitleTextString.clear();
        nextTextString.clear();
        Show();
        return;
    }
    color.Set(defaultColor);
}

}  // namespace Praxim
