#include "framework/backend/login/PrivacyPolicyViewModel.h"

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "framework/events/bus/Notification.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void PrivacyPolicyViewModel::Describe(TypeBuilder<PrivacyPolicyViewModel>& type) {
    using Model = PrivacyPolicyViewModel;
    type.Base<ObservablePanel>()
        .Property("PrivacyPolicyText", &Model::PrivacyPolicyText)
        .Property("PanelTitle", &Model::PanelTitle)
        .Property("HasUserReadPolicy", &Model::HasUserReadPolicy, &Model::SetHasUserReadPolicy)
        .Property("HasUserAcceptedPolicy", &Model::HasUserAcceptedPolicy)
        .Property("SetPolicyAcceptanceCommand", &Model::SetPolicyAcceptanceCommand)
        .Property("ConfirmPolicyAcceptanceChoiceCommand", &Model::ConfirmPolicyAcceptanceChoiceCommand);
}

void PrivacyPolicyViewModel::OnCreated() {
    confirmPolicyAcceptanceChoiceCommand.RaiseOnChanged(*this);
    setPolicyAcceptanceCommand.RaiseOnChanged(hasUserReadPolicy);
    confirmPolicyAcceptanceChoiceCommand.RaiseOnChanged(hasUserReadPolicy);
    Localizer::Register(this);
    Initialize();
}

void PrivacyPolicyViewModel::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    hasUserReadPolicy.Set(false);
    hasUserAcceptedPolicy.Set(false);
    privacyPolicyText.Set({});
    hasFetchedPrivacyPolicy = false;
    FetchText()
        .Then(this,
              [this](const std::string& text) {
                  privacyPolicyText.Set(text);
                  hasFetchedPrivacyPolicy = !text.empty();
              })
        .Done();
}

void PrivacyPolicyViewModel::Localize() {
    panelTitle.Set(Texts::Get("privacy_policy_name"));
}

PromiseOf<std::string> PrivacyPolicyViewModel::FetchText() {
    if (hasFetchedPrivacyPolicy) return PromiseOf<std::string>::Resolved(privacyPolicyText.Value());
    return Texts::Loaded().Then(Detached([] { return Texts::Get("privacy_policy"); }));
}

Promise PrivacyPolicyViewModel::OnBoardPrivacyPolicy() {
    if (onboardPrivacyPolicy) return *onboardPrivacyPolicy;
    hasUserReadPolicy.Set(false);
    hasUserAcceptedPolicy.Set(false);
    onboardPrivacyPolicy = Promise();
    const Promise running = *onboardPrivacyPolicy;
    FetchText().Then(this, [this](const std::string& text) { privacyPolicyText.Set(text); }).Done();
    Show(true);
    return running;
}

void PrivacyPolicyViewModel::Confirm() {
    if (hasUserAcceptedPolicy) {
        if (onboardPrivacyPolicy) onboardPrivacyPolicy->Resolve();
        onboardPrivacyPolicy.reset();
        Hide(true);
        return;
    }
    Hide();
    EventBus::Publish<UserNotification>("You must accept to use the app.")
        ->Expire(DeclinedMessageSeconds)
        .Then(Detached([] {
            Logger::Info("Quitting: user did not accept terms");
            Engine::Current().RequestQuit();
        }))
        .Done();
}

void OnboardingUserAnonimityViewModel::Describe(TypeBuilder<OnboardingUserAnonimityViewModel>& type) {
    using Model = OnboardingUserAnonimityViewModel;
    type.Base<ObservablePanel>()
        .Property("PanelTitle", &Model::PanelTitle)
        .Property("AnonymousDescription", &Model::AnonymousDescription)
        .Property("AnonymityChoiceDescription", &Model::AnonymityChoiceDescription)
        .Property("UserDesiresAnonymity", &Model::UserDesiresAnonymity)
        .Property("ToggleUserDesiresAnonymityCommand", &Model::ToggleUserDesiresAnonymityCommand)
        .Property("ConfirmAnonymitySettingCommand", &Model::ConfirmAnonymitySettingCommand);
}

void OnboardingUserAnonimityViewModel::OnCreated() {
    Localizer::Register(this);
    Initialize();
}

void OnboardingUserAnonimityViewModel::Initialize() {
    userDesiresAnonymity.Set(false);
}

void OnboardingUserAnonimityViewModel::Localize() {
    panelTitle.Set(Texts::Get("privacy_anonymity_name"));
    anonymousDescription.Set(Texts::Get("privacy_anonymity_description"));
    anonymityChoiceDescription.Set(Texts::Get("privacy_anonymity_user_choice"));
}

ToggleCommand& OnboardingUserAnonimityViewModel::ToggleUserDesiresAnonymityCommand() {
    if (!toggleUserDesiresAnonymityCommand) {
        toggleUserDesiresAnonymityCommand.emplace(
            ActionOf<bool>(this, [this](bool on) { userDesiresAnonymity.Set(on); }), userDesiresAnonymity.Value());
        toggleUserDesiresAnonymityCommand->RaiseOnChanged(*this);
    }
    return *toggleUserDesiresAnonymityCommand;
}

PromiseOf<bool> OnboardingUserAnonimityViewModel::OnboardUserAnonymity() {
    if (onboardingPromise) return *onboardingPromise;
    onboardingPromise = PromiseOf<bool>();
    const auto running = *onboardingPromise;
    Show();
    return running;
}

void OnboardingUserAnonimityViewModel::Confirm() {
    if (!onboardingPromise) return;
    const auto running = *onboardingPromise;
    onboardingPromise.reset();
    Hide();
    running.Resolve(userDesiresAnonymity.Value());
}

}  // namespace Praxim
