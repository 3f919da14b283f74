/*
 * Shows the learner's anonymity choice as two buttons, keeps it as a local selection until
 * "Continue", then writes it to the user record and sends it to the backend. Opening the panel
 * copies the record into the selection, and the buttons change only that selection and its
 * colours. "Continue" then branches on whether onboarding is finished: the first answer completes
 * onboarding or ends in a sign-out, while a later change is either skipped as unchanged or sent
 * and rolled back on failure. The page at the end merely publishes the message that opens the
 * panel.
 */
#include "app/startup/onboarding/AnonymityPanel.h"

#include <fmt/format.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/FeatureToggles.h"
#include "app/startup/onboarding/OnboardingRequests.h"
#include "app/startup/onboarding/PrivacyPage.h"
#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/backend/api/API.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

// The two marks may be left unset, since Select tests them first. The buttons and their labels are
// dereferenced without a test, so a layout has to supply all four.
void AnonymityPanel::Describe(TypeBuilder<AnonymityPanel>& type) {
    type.Base<OverlayPanel>()
        .Field("onButton", &AnonymityPanel::onButton)
        .Field("onText", &AnonymityPanel::onText)
        .Field("offButton", &AnonymityPanel::offButton)
        .Field("offText", &AnonymityPanel::offText)
        .Field("onMark", &AnonymityPanel::onMark)
        .Field("offMark", &AnonymityPanel::offMark)
        .Field("disabledColor", &AnonymityPanel::disabledColor)
        .Field("disabledContentColor", &AnonymityPanel::disabledContentColor)
        .Method("SelectOn", &AnonymityPanel::SelectOn)
        .Method("SelectOff", &AnonymityPanel::SelectOff)
        .Method("ToggleState", &AnonymityPanel::ToggleState)
        .Method("Continue", &AnonymityPanel::Continue);
}

void AnonymityPanel::OnInitialize() {
    // The chosen answer is marked in the theme's tint, not filled: the panel's one filled button is "Continue".
    const ThemeColors& theme = ThemeColors::Current();
    // The active colours are taken from the theme here, while the disabled pair comes in through
    // the fields registered in Describe.
    activeColor = theme.Tint;
    // A theme without a secondary colour falls back to its primary one.
    activeContentColor = theme.Secondary.value_or(theme.Primary);
    EventBus::Subscribe(this, &AnonymityPanel::OnShowAnonymity);
}

void AnonymityPanel::OnShowAnonymity(UINavigation::ShowAnonymity&) {
    const std::shared_ptr<UserInfo> info = User::Info();
    // Both flags start from the record, and a missing record counts as not anonymous. Select
    // changes only isAnonymous afterwards, so wasAnonymousOnEnter still holds the entry value when
    // a failed update has to restore it.
    isAnonymous = wasAnonymousOnEnter = info && info->IsAnonymous;
    Select(isAnonymous);
    // While onboarding the choice must be made here: neither the back key nor a tap beside the panel skips it. Opened
    // later from the settings, either closes it as it was, as an unchanged "Continue" does.
    closeByClickingOutside = QuizMaster::Instance().IsOnboarded;
    Show();
}

void AnonymityPanel::SelectOn() {
    Select(true);
}

void AnonymityPanel::SelectOff() {
    Select(false);
}

void AnonymityPanel::ToggleState() {
    Select(!isAnonymous);
}

// Repaints both buttons from the argument rather than toggling them, so repeating a choice is
// harmless. With true, the "on" button gets activeColor and its label activeContentColor, while
// the "off" pair gets the disabled colours; false swaps the two. The user record is not touched
// here.
void AnonymityPanel::Select(bool anonymous) {
    const auto paint = [](Image& button, TextGraphic& label, Color fill, Color ink) {
        button.SetColor(fill);
        label.SetColor(ink);
    };
    paint(*onButton, *onText, anonymous ? activeColor : disabledColor,
          anonymous ? activeContentColor : disabledContentColor);
    paint(*offButton, *offText, anonymous ? disabledColor : activeColor,
          anonymous ? disabledContentColor : activeContentColor);
    if (onMark) onMark->SetActive(anonymous);
    if (offMark) offMark->SetActive(!anonymous);
    isAnonymous = anonymous;
}

// Changes only the record held on the device; without a signed-in user's record it does nothing.
void AnonymityPanel::WriteChoice(bool choice) {
    if (const std::shared_ptr<UserInfo> info = User::Info()) info->IsAnonymous = choice;
}

void AnonymityPanel::Continue() {
    const std::shared_ptr<UserInfo> info = User::Info();
    // Has to be read before WriteChoice overwrites the record, otherwise choice and previous would
    // always match and no update would be sent.
    const bool previous = info && info->IsAnonymous;
    const bool choice = isAnonymous;
    WriteChoice(choice);
    // During onboarding even an unchanged choice is sent, because the answer itself completes the
    // step. Afterwards, a record of true with a choice of true just closes the panel, whereas true
    // to false goes to SendUpdate with previous as true.
    if (!QuizMaster::Instance().IsOnboarded) return SendOnboarding(choice);
    if (choice == previous) return Hide();
    SendUpdate(choice, previous);
}

ApiPromise<UserOnboardAnonymityRequest> AnonymityPanel::Send(bool choice) {
    // Keeps a tap beside the panel from closing it while the request runs. The next
    // OnShowAnonymity sets the flag afresh.
    closeByClickingOutside = false;
    LoadingWindow::Instance().Show();
    UserOnboardAnonymityRequest request;
    request.UserId = std::to_string(User::Id());
    request.DesiresAnonymity = choice;
    return API::Request(std::move(request), RequestTimeoutSeconds);
}

void AnonymityPanel::SendOnboarding(bool choice) {
    Send(choice)
        .Then(this,
              [this, choice](const auto&) {
                  // From here on, "Continue" takes the update path and the panel may be closed by
                  // a tap outside when it is next opened.
                  QuizMaster::Instance().IsOnboarded = true;
                  LoadingWindow::Instance().Hide();
                  Hide();
                  QuizGUI::Instance().CheckTutorialAndStart();
                  Log::Write(this, fmt::format("Onboarding completed. Anonymity set to {}", choice ? "True" : "False"));
              })
        .Catch(this,
               [this](const Error& error) {
                   LoadingWindow::Instance().Hide();
                   Log::Write(this, error.ToString(), LogKind::Warning);
                   Prompt::ShowMessage(std::nullopt, "info_onboarding_failed", "btn_ok")
                       .Then(this,
                             [this](PromptAnswer) {
                                 // Continue has already written the choice to the record, so both
                                 // the selection and the record go back to false before the
                                 // sign-out. This happens only once the message is answered.
                                 Select(false);
                                 WriteChoice(false);
                                 Hide();
                                 SignOutAfterOnboarding();
                             })
                       .Done();
               })
        .Done();
}

// Unlike a failed first answer, a failed update leaves the learner signed in. The record is put
// back at once, the visible selection after the message is answered.
void AnonymityPanel::SendUpdate(bool choice, bool previous) {
    Send(choice)
        .Then(this,
              [this, choice](const auto&) {
                  LoadingWindow::Instance().Hide();
                  Hide();
                  Log::Write(this, fmt::format("Anonymity updated to {}", choice ? "True" : "False"));
              })
        .Catch(this,
               [this, previous](const Error& error) {
                   // The backend still has the old choice, so the device must show that one too.
                   WriteChoice(previous);
                   LoadingWindow::Instance().Hide();
                   Log::Write(this, error.ToString(), LogKind::Warning);
                   Prompt::ShowMessage(std::nullopt, "info_onboarding_failed", "btn_ok")
                       .Then(this,
                             [this](PromptAnswer) {
                                 Select(wasAnonymousOnEnter);
                                 Hide();
                             })
                       .Done();
               })
        .Done();
}

void AnonymityPage::Describe(TypeBuilder<AnonymityPage>& type) {
    type.Base<QuizPage>();
}

void AnonymityPage::OnActivated() {
    EventBus::Publish(UINavigation::ShowAnonymity());
}

}  // namespace Praxim
