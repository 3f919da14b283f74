#pragma once

#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/login/Onboarding.h"
#include "framework/services/texts/Localizer.h"
#include "framework/ui/panels/RequestHandlerPanel.h"

namespace Praxim {

class PrivacyPolicyViewModel;
class OnboardingUserAnonimityViewModel;

/// A panel of the scene that walks the user through the onboarding steps of the names it serves.
template <class TStep, class TCompletion>
class OnboardingStepHandlerPanel : public RequestHandlerPanel<TStep, TCompletion>, public ILocalizable {
public:
    void Localize() override { OnLocalize(); }

protected:
    using StepRequest = IReplyRequestInput<TStep>;

    bool ShouldHandleRequest(const StepRequest& request) override {
        for (const std::string& step : HandledSteps()) {
            if (Strings::ToLowerAscii(step) == Strings::ToLowerAscii(request.Input().Name)) return true;
        }
        return false;
    }
    void HandleRequest(const StepRequest& request) override { HandleStep(request.Input()); }

    virtual void HandleStep(const TStep& step) = 0;
    virtual std::vector<std::string> HandledSteps() const = 0;
    virtual void OnLocalize() = 0;

    void OnEnabled() override { Localizer::Register(this); }
    void OnDisabled() override { Localizer::Unregister(this); }
};

using GenericOnboardingStepHandlerPanel = OnboardingStepHandlerPanel<Onboarding::Step, Onboarding::StepCompletion>;

/// The onboarding step "privacy": the policy accepted, then the choice of anonymity, stored on the user's record.
class OnboardingUserPrivacy final : public GenericOnboardingStepHandlerPanel {
public:
    static constexpr int RequestTimeoutSeconds = 15;

    struct UserOnboardPrivacyRequest : ApiRequestDefinitionOf<UserOnboardPrivacyRequest, ResponseHelper::Default> {
        static void Describe(TypeBuilder<UserOnboardPrivacyRequest>& type);

        /// The signed-in user's, read when the path is filled.
        std::string UserId() const;
        bool HasAcceptedPrivacyPolicy = true;
        bool DesiresAnonymity = false;
    };

    static void Describe(TypeBuilder<OnboardingUserPrivacy>& type);

private:
    void HandleStep(const Onboarding::Step& step) override;
    std::vector<std::string> HandledSteps() const override { return {"privacy"}; }
    void OnLocalize() override {}
    void Store(bool desiresAnonymity);

    Ref<PrivacyPolicyViewModel> privacyPolicyPanel;
    Ref<OnboardingUserAnonimityViewModel> anonymityPanel;
};

}  // namespace Praxim
