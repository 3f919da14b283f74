#pragma once

#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/services/texts/Localizer.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

/// The privacy policy of the onboarding: read, accepted and confirmed. Declining ends the application.
class PrivacyPolicyViewModel final : public ObservablePanel, public ILocalizable, public IInitializable {
public:
    static constexpr float DeclinedMessageSeconds = 3;

    static void Describe(TypeBuilder<PrivacyPolicyViewModel>& type);

    void Initialize() override;
    void Localize() override;

    /// Resolves once the user has accepted it; the same promise while it is open.
    Promise OnBoardPrivacyPolicy();

    const std::string& PrivacyPolicyText() const { return privacyPolicyText; }
    const std::string& PanelTitle() const { return panelTitle; }
    bool HasUserReadPolicy() const { return hasUserReadPolicy; }
    void SetHasUserReadPolicy(bool read) { hasUserReadPolicy.Set(read); }
    bool HasUserAcceptedPolicy() const { return hasUserAcceptedPolicy; }

    ToggleCommand& SetPolicyAcceptanceCommand() { return setPolicyAcceptanceCommand; }
    ButtonCommand& ConfirmPolicyAcceptanceChoiceCommand() { return confirmPolicyAcceptanceChoiceCommand; }

private:
    void OnCreated() override;
    PromiseOf<std::string> FetchText();
    void Confirm();

    std::optional<Promise> onboardPrivacyPolicy;
    StringObservable privacyPolicyText{this, "PrivacyPolicyText"};
    StringObservable panelTitle{this, "PanelTitle"};
    BoolObservable hasUserReadPolicy{this, "HasUserReadPolicy"};
    BoolObservable hasUserAcceptedPolicy{this, "HasUserAcceptedPolicy"};
    ToggleCommand setPolicyAcceptanceCommand{{this, [this](bool on) { hasUserAcceptedPolicy.Set(on); }},
                                             false,
                                             {this, [this](const Value&) { return hasUserReadPolicy.Value(); }}};
    ButtonCommand confirmPolicyAcceptanceChoiceCommand{
        {this, &PrivacyPolicyViewModel::Confirm},
        {this, [this](const Value&) { return hasUserReadPolicy && hasUserAcceptedPolicy; }}};
    bool hasFetchedPrivacyPolicy = false;
    bool isInitialized = false;
};

/// Whether the user appears to colleagues by name or anonymously, asked once while onboarding.
class OnboardingUserAnonimityViewModel final : public ObservablePanel, public ILocalizable, public IInitializable {
public:
    static void Describe(TypeBuilder<OnboardingUserAnonimityViewModel>& type);

    void Initialize() override;
    void Localize() override;

    /// The choice; the same promise while it is open.
    PromiseOf<bool> OnboardUserAnonymity();

    const std::string& PanelTitle() const { return panelTitle; }
    const std::string& AnonymousDescription() const { return anonymousDescription; }
    const std::string& AnonymityChoiceDescription() const { return anonymityChoiceDescription; }
    bool UserDesiresAnonymity() const { return userDesiresAnonymity; }

    ToggleCommand& ToggleUserDesiresAnonymityCommand();
    ButtonCommand& ConfirmAnonymitySettingCommand() { return confirmAnonymitySettingCommand; }

private:
    void OnCreated() override;
    void Confirm();

    StringObservable panelTitle{this, "PanelTitle"};
    StringObservable anonymousDescription{this, "AnonymousDescription"};
    StringObservable anonymityChoiceDescription{this, "AnonymityChoiceDescription"};
    BoolObservable userDesiresAnonymity{this, "UserDesiresAnonymity"};
    std::optional<ToggleCommand> toggleUserDesiresAnonymityCommand;
    ButtonCommand confirmAnonymitySettingCommand{{this, &OnboardingUserAnonimityViewModel::Confirm}};
    std::optional<PromiseOf<bool>> onboardingPromise;
};

}  // namespace Praxim
