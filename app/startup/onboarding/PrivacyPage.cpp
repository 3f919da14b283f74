#include "app/startup/onboarding/PrivacyPage.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/LoginController.h"
#include "app/startup/onboarding/OnboardingRequests.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/backend/api/API.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void SignOutAfterOnboarding() {
    if (QuizGUI::Exists()) QuizGUI::Instance().OnLogOut(true, false);
}

void PrivacyPage::Describe(TypeBuilder<PrivacyPage>& type) {
    type.Base<QuizPage>()
        .Field("Scrollbar", &PrivacyPage::Scrollbar)
        .Field("ScrollIcon", &PrivacyPage::ScrollIcon)
        .Field("AcceptBtnSceneObject", &PrivacyPage::AcceptBtnSceneObject)
        .Field("DeclineBtnSceneObject", &PrivacyPage::DeclineBtnSceneObject)
        .Field("ContinueBtnSceneObject", &PrivacyPage::ContinueBtnSceneObject)
        .Field("SignOutSceneObject", &PrivacyPage::SignOutSceneObject)
        .Method("Accept", &PrivacyPage::Accept)
        .Method("Decline", &PrivacyPage::Decline)
        .Method("Continue", &PrivacyPage::Continue);
}

void PrivacyPage::OnCreated() {
    Scrollbar->OnValueChanged().AddListener({this, &PrivacyPage::OnScrolled});
}

void PrivacyPage::OnActivated() {
    activationFrame = Time::FrameCount();
    Scrollbar->SetVerticalPosition(1);
    const bool onboarded = !QuizMaster::Exists() || QuizMaster::Instance().IsOnboarded;
    ContinueBtnSceneObject->SetActive(onboarded);
    ScrollIcon->SetActive(!onboarded);
    AcceptBtnSceneObject->SetActive(false);
    DeclineBtnSceneObject->SetActive(false);
    if (SignOutSceneObject) SignOutSceneObject->SetActive(!onboarded);
    // A text that fits moves no more once measured, so it is looked at then.
    Execute::OnCondition({this, [this] { return Time::FrameCount() > activationFrame + 1; }},
                         {this, [this] { OnScrolled(Scrollbar->NormalizedPosition()); }});
}

bool PrivacyPage::GoBackItself() {
    // Not while the acceptance is being sent.
    if (LoadingWindow::Exists() && LoadingWindow::Instance().Panel().IsShownOrInShowTransision()) return true;
    const bool onboarded = !QuizMaster::Exists() || QuizMaster::Instance().IsOnboarded;
    onboarded ? Continue() : Decline();
    return true;
}

void PrivacyPage::OnScrolled(Vector2 position) {
    const bool onboarded = !QuizMaster::Exists() || QuizMaster::Instance().IsOnboarded;
    // In the frame of its activation the text has not been measured yet, and seems to fit.
    const bool measured = Time::FrameCount() > activationFrame + 1;
    // A policy short enough to be seen whole has been read to its end too.
    const bool atEnd = position.y <= EndOfText || (measured && Scrollbar->VisibleShare().y >= 1);
    if (onboarded || !atEnd || AcceptBtnSceneObject->ActiveSelf()) return;
    ContinueBtnSceneObject->SetActive(false);
    ScrollIcon->SetActive(false);
    AcceptBtnSceneObject->SetActive(true);
    DeclineBtnSceneObject->SetActive(true);
}

void PrivacyPage::Accept() {
    LoadingWindow::Instance().Show();
    UserOnboardPrivacyRequest request;
    request.UserId = std::to_string(User::Id());
    request.HasAcceptedPrivacyPolicy = true;
    API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this, [this](const auto&) { Accepted(); })
        .Catch(this, &PrivacyPage::Failed)
        .Done();
}

void PrivacyPage::Accepted() {
    LoadingWindow::Instance().Hide();
    Log::Write(this, "Privacy accepted");
    // The learner's record says so too, and so does what the device keeps of it for a start without a network, which
    // would otherwise ask again where the answer cannot be sent.
    if (const auto info = User::Info()) {
        std::erase_if(info->RequiredOnboardingSteps,
                      [](const std::string& step) { return Strings::EqualsIgnoringAsciiCase(step, "privacy"); });
        LoginController::SaveCurrentUser(*info);
    }
    if (QuizMaster::Instance().HasOnboardingFeature("username")) {
        QuizGUI::Instance().ShowPage("AnonymityPage", false);
    } else {
        QuizGUI::Instance().CheckTutorialAndStart();
    }
}

void PrivacyPage::Failed(const Error& error) {
    LoadingWindow::Instance().Hide();
    Log::Write(this, error.ToString(), LogKind::Warning);
    Prompt::ShowMessage(std::nullopt, "info_onboarding_failed", "btn_ok")
        .Then(Detached([](PromptAnswer) { SignOutAfterOnboarding(); }))
        .Done();
}

void PrivacyPage::Decline() {
    SignOutAfterOnboarding();
}

void PrivacyPage::Continue() {
    QuizGUI::Instance().ShowPage("SettingsPage");
}

}  // namespace Praxim
