#include "framework/backend/login/OnboardingUserPrivacy.h"

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiAttributes.h"
#include "framework/backend/login/PrivacyPolicyViewModel.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/Notification.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void OnboardingUserPrivacy::UserOnboardPrivacyRequest::Describe(TypeBuilder<UserOnboardPrivacyRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/{user_id}", HttpMethod::Patch, TokenRequirement::AccessAndApi))
        .Property("UserId", &UserOnboardPrivacyRequest::UserId, UrlSegmentParameterAttribute{"user_id"})
        .Field("HasAcceptedPrivacyPolicy", &UserOnboardPrivacyRequest::HasAcceptedPrivacyPolicy,
               Json::Name{"onboarded_privacy"})
        .Field("DesiresAnonymity", &UserOnboardPrivacyRequest::DesiresAnonymity, Json::Name{"anonymous"});
}

std::string OnboardingUserPrivacy::UserOnboardPrivacyRequest::UserId() const {
    return std::to_string(User::Id());
}

void OnboardingUserPrivacy::Describe(TypeBuilder<OnboardingUserPrivacy>& type) {
    type.Base<ObservablePanel>()
        .Field("privacyPolicyPanel", &OnboardingUserPrivacy::privacyPolicyPanel)
        .Field("anonymityPanel", &OnboardingUserPrivacy::anonymityPanel);
}

void OnboardingUserPrivacy::HandleStep(const Onboarding::Step&) {
    Show(true);
    try {
        privacyPolicyPanel->OnBoardPrivacyPolicy()
            .Then(this, [this] { return anonymityPanel->OnboardUserAnonymity(); })
            .Then(this, [this](bool desiresAnonymity) { Store(desiresAnonymity); })
            .Done();
    } catch (...) {
        Logger::Exception(Error::Current());
        if (auto* request = this->Request()) request->Fail(Error::Current());
    }
}

void OnboardingUserPrivacy::Store(bool desiresAnonymity) {
    UserOnboardPrivacyRequest request;
    request.DesiresAnonymity = desiresAnonymity;
    API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this,
              [this, desiresAnonymity] {
                  Logger::Info("Onboarding complete: privacy");
                  // The signed-in record says so too, so that the screens after this one do not ask again.
                  if (const auto info = User::Info()) {
                      info->IsAnonymous = desiresAnonymity;
                      std::erase(info->RequiredOnboardingSteps, std::string("privacy"));
                  }
                  Hide(true);
                  if (auto* open = this->Request()) open->Complete(Onboarding::StepCompletion{"privacy"});
              })
        .Catch(this,
               [this](const Error& error) {
                   Logger::Exception(error);
                   // The choice is kept, and the step asks again, so that nobody is left on a closed panel.
                   EventBus::Publish<ErrorNotification>(Texts::Get("error_generic"))->Expire(5).Done();
                   anonymityPanel->OnboardUserAnonymity().Then(this, [this](bool choice) { Store(choice); }).Done();
               })
        .Done();
}

}  // namespace Praxim
