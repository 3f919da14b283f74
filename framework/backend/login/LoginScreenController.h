#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

class ErrorNotification;
class LoginScreenViewModel;
class LoginStartupViewModel;
class User;
struct ProductInfo;

/// The framework's own sign-in scene: from launch to a signed-in, onboarded user with the on-sign-in content ready,
/// and then to the scene after this one in the build order. A failure is told on the message line, and the scene
/// offers to try again (`CanRetry`, `RetryCommand`).
class LoginScreenController final : public ObservableBehaviour, public IInitializable {
public:
    static constexpr int ProductRequestTimeoutSeconds = 15;
    static constexpr float NextSceneDelaySeconds = 0.6f;

    static void Describe(TypeBuilder<LoginScreenController>& type);

    void Initialize() override;

    ButtonCommand& OpenTermsOfServiceCommand() { return openTermsOfServiceCommand; }
    ButtonCommand& RetryCommand() { return retryCommand; }
    bool CanRetry() const { return canRetry; }

    static std::shared_ptr<ErrorNotification> PublishErrorNotification(const std::string& title,
                                                                       const std::string& text);
    Promise OnboardUser(const User& user);
    static bool IsOnboardingStepSupported(const std::string& step);

private:
    void OnCreated() override;
    void StartUp();
    void OnProductInfo(const ProductInfo& info);
    void SignInOnScreen();
    void SignInWithToken(const std::string& accessToken);
    void Fail(const std::string& title, const std::string& text);
    void Retry();

    Ref<LoginStartupViewModel> loginStartupView;
    Ref<LoginScreenViewModel> loginView;
    ButtonCommand openTermsOfServiceCommand{{this, &LoginScreenController::OpenTermsOfService}};
    ButtonCommand retryCommand{{this, &LoginScreenController::Retry},
                               {this, [this](const Value&) { return canRetry.Value(); }}};
    BoolObservable canRetry{this, "CanRetry"};
    bool isInitialized = false;
    std::shared_ptr<ProductInfo> productInfo;
    std::shared_ptr<ErrorNotification> shownError;
    /// What trying again starts over from.
    Action retryFrom;

    void OpenTermsOfService();
};

}  // namespace Praxim
