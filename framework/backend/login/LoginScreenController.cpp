/*
 * Drives the sign-in screen from launch to the first scene after it. Initialize waits for a
 * connection, StartUp fetches the product info, the resources needed before login are awaited, and
 * SignInOnScreen brands the view and runs the login flows until they yield an access token.
 * SignInWithToken then loads the user, runs the onboarding steps, awaits the remaining resources
 * and loads the next scene. Failures that can be repeated end in Fail, which shows one error and
 * enables Retry; Retry resumes at the step last stored in retryFrom.
 */
#include "framework/backend/login/LoginScreenController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/net/SystemBrowser.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/login/LoginScreenViewModel.h"
#include "framework/backend/login/LoginStartupViewModel.h"
#include "framework/backend/login/Onboarding.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/Notification.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// Gives a readable message even when the token has no text, as can happen early in the start.
std::string TextOr(std::string_view token, std::string_view fallback) {
    return Texts::TryGet(token).value_or(std::string(fallback));
}

}  // namespace

void LoginScreenController::Describe(TypeBuilder<LoginScreenController>& type) {
    type.Base<ObservableBehaviour>()
        .Field("loginStartupView", &LoginScreenController::loginStartupView)
        .Field("loginView", &LoginScreenController::loginView)
        .Property("OpenTermsOfServiceCommand", &LoginScreenController::OpenTermsOfServiceCommand)
        .Property("RetryCommand", &LoginScreenController::RetryCommand)
        .Property("CanRetry", &LoginScreenController::CanRetry);
}

void LoginScreenController::OnCreated() {
    // The retry command's condition depends on canRetry, so the button follows each change of it.
    retryCommand.RaiseOnChanged(canRetry);
    Initialize();
}

void LoginScreenController::Initialize() {
    // Set before anything else happens, so a second call does nothing, even after the first one
    // threw or is still waiting for a connection.
    if (isInitialized) return;
    isInitialized = true;
    Logger::Info("Initializing...");
    // Whoever chose a language at an earlier sign-in is greeted in it.
    App::State::RestoreChosenLanguage();
    if (App::Config::IsOfflineApp()) throw NotSupportedException("Offline apps not supported (yet)!");
    Logger::Info("Initialize:OnlineApp");
    if (!App::State::Internet::IsReachable()) {
        const auto notification =
            PublishErrorNotification(TextOr("generic_error.title", "Error"),
                                     TextOr("login_error.no_internet_connectivity",
                                            "You need to be connected to the internet to use this app."));
        // The lambda holds its own pointer to the notification, so the message can still be taken
        // down once the connection is back.
        Execute::OnCondition(&App::State::Internet::IsReachable,
                             Detached([notification] { notification->MarkExpired(); }));
        // The start resumes by itself when the connection returns, without the user pressing
        // Retry.
        Execute::OnCondition(&App::State::Internet::IsReachable, {this, &LoginScreenController::StartUp});
        Logger::Info("Internet not currently reachable, waiting until internet is reachable.");
        return;
    }
    const auto& developer = Settings::Get<DeveloperSettings>();
    if (developer.AutoLoginWithAccessToken) {
        // No token ships in the settings file: it is given at launch, as the application's own sign-in takes it.
        const std::string token = developer.AccessToken.empty()
                                      ? CommandLineUtility::TryGetArg("accessToken").value_or("")
                                      : developer.AccessToken;
        if (!token.empty()) SignInWithToken(token);
    }
    StartUp();
}

void LoginScreenController::StartUp() {
    Logger::Info("Starting up...");
    // Also covers the wait for resources in OnProductInfo: a failure there fetches the product
    // info anew.
    retryFrom = {this, &LoginScreenController::StartUp};
    API::Request(ProductInfoRequest(), ProductRequestTimeoutSeconds)
        .Then(this, [this](const ApiRequestResponse<ProductInfo>& response) { OnProductInfo(response.Response); })
        .Catch(this,
               [this](const Error& error) {
                   if (const auto* invalid = error.As<InvalidApiTokenException>()) {
                       const std::string address = invalid->WebRequest() ? invalid->WebRequest()->Url() : "";
                       Logger::Error("OnInvalidApiKey() " + address);
                       // The message consists of texts alone, with no built-in fallback, so it
                       // waits until they are loaded.
                       Texts::Loaded()
                           .Then(this,
                                 [] {
                                     Logger::Info("TEXTS LOADED");
                                     // A wrong token is the build's fault: trying again cannot mend it.
                                     PublishErrorNotification(
                                         Texts::Get("application.error.invalid_api_key.title"),
                                         Texts::Get("application.error.invalid_api_key.description"));
                                 })
                           .Done();
                       // Leaves without calling Fail, so canRetry is not set for this error.
                       return;
                   }
                   // Anything else is told and can be tried again. A server that answered with a failure is
                   // not the learner's connection, so only silence asks them to check it.
                   Logger::Warning("The product could not be fetched: " + error.Message());
                   const auto* failed = error.As<ApiRequestException>();
                   // A status of 500 counts as answered and gives the server message; a status of
                   // 0, or an error that is no ApiRequestException, gives the one about the
                   // connection.
                   const bool answered = failed && failed->StatusCode() > 0;
                   Fail(TextOr("generic_error.title", "Error"),
                        Texts::Get(answered ? "info_server_failed" : "login_error.product_request_failed"));
               })
        .Done();
}

void LoginScreenController::OnProductInfo(const ProductInfo& info) {
    // Stored before the resources are awaited, because SignInOnScreen reads it, also when it is
    // run again by Retry.
    productInfo = std::make_shared<ProductInfo>(info);
    ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin)
        .Then(
            this, [this] { SignInOnScreen(); },
            [this](const Error& error) {
                Logger::Error("Preload error! " + error.Message());
                Fail(TextOr("generic_error.title", "Error"), Texts::Get("login_error_missing_resources"));
            })
        .Done();
}

void LoginScreenController::SignInOnScreen() {
    // From here on the product info is known, so a retry starts at the login flows and does not
    // fetch it again.
    retryFrom = {this, &LoginScreenController::SignInOnScreen};
    Promise branded;
    // An exception thrown during the setup becomes a rejected promise, so it reaches the same
    // Catch as a failure that comes later. The startup view is required; without a login view the
    // branding is simply skipped.
    try {
        if (!loginStartupView) throw InvalidOperationException("The sign-in scene has no startup view.");
        branded = loginView ? loginView->Setup(*productInfo) : Promise::Resolved();
    } catch (...) {
        branded = Promise::Rejected(Error::Current());
    }
    branded.Then(this, [this] { return loginStartupView->HandleLoginFlows(*productInfo); })
        .Then(this, [this](const std::string& accessToken) { SignInWithToken(accessToken); })
        .Catch(this, [this](const Error&) { Fail("Critical Error", ""); })
        .Done();
}

void LoginScreenController::SignInWithToken(const std::string& accessToken) {
    Logger::Info("Initializing the screen with an access token");
    // Holds back the resources of this moment while the user is loaded and onboarded. Both the
    // success and the failure path lift the suspension again; a path that forgot it would leave
    // the moment suspended for the next attempt.
    ResourceProvider::SuspendMoment(AccessMoment::OnLoggedIn);
    User::Initialize(accessToken)
        .Then(this,
              [this](const std::shared_ptr<User>& user) {
                  Logger::Info("Welcome user: " + user->Record().FirstName);
                  // Returning the promise makes the next step wait until the onboarding is done.
                  return OnboardUser(*user);
              })
        .Then(this,
              [] {
                  // Must come before the wait in the next line, which asks for the completion of
                  // the very moment that was suspended.
                  ResourceProvider::UnsuspendMoment(AccessMoment::OnLoggedIn);
                  return ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn);
              })
        .Then(this,
              [] {
                  Logger::Info(
                      fmt::format("Resources ready, loading initial scene in {} seconds", NextSceneDelaySeconds));
                  Execute::Delayed(NextSceneDelaySeconds, Detached([] {
                                       const auto& names = Engine::Current().Options().scenes;
                                       const auto active = std::ranges::find(names, Scenes::Active().Name());
                                       // The position of the active scene in the configured list,
                                       // plus one, is the scene to load: from index 0 it goes to
                                       // index 1.
                                       Scenes::Load(static_cast<int>(active - names.begin()) + 1);
                                   }));
              })
        .Catch(this,
               [this](const Error&) {
                   ResourceProvider::UnsuspendMoment(AccessMoment::OnLoggedIn);
                   // The failure may come after the user was loaded, for instance in the
                   // onboarding, and the next attempt should not start with that user still logged
                   // in.
                   if (User::IsLoggedIn()) User::Logout();
                   Fail("Critical Error", "");
               })
        .Done();
}

// An empty text asks for the general message with the support contact, as the calls titled
// "Critical Error" do.
void LoginScreenController::Fail(const std::string& title, const std::string& text) {
    std::string shown = text;
    if (shown.empty()) {
        // The address is a product setting; a build without one still says whom to ask.
        const std::string& support = Deployment::Current().SupportEmail;
        shown = "Something happened that is not supposed to happen, please contact " +
                (support.empty() ? std::string("support") : support);
    }
    // The previous error is taken down first, so repeated failures do not pile up on the screen.
    if (shownError) shownError->MarkExpired();
    shownError = PublishErrorNotification(title, shown);
    canRetry.Set(true);
}

// Does nothing unless Fail has enabled it, and disables itself at once, so a double press starts
// the step only one time.
void LoginScreenController::Retry() {
    if (!canRetry) return;
    canRetry.Set(false);
    if (shownError) shownError->MarkExpired();
    shownError.reset();
    // Comes before the step is repeated, because that step may wait for a moment whose resources
    // had failed.
    ResourceProvider::RetryFailedMoments();
    if (retryFrom) retryFrom();
}

std::shared_ptr<ErrorNotification> LoginScreenController::PublishErrorNotification(const std::string& title,
                                                                                   const std::string& text) {
    // The event takes the text first and the title second, the reverse of this method's
    // parameters.
    return EventBus::Publish<ErrorNotification>(text, title);
}

// Keeps the order in which the user record lists the steps and drops those this screen cannot do:
// "privacy" and "avatar" become "privacy" alone. With nothing left, DoSteps gets an empty list.
Promise LoginScreenController::OnboardUser(const User& user) {
    std::vector<std::string> steps;
    for (const std::string& step : user.Record().RequiredOnboardingSteps) {
        if (IsOnboardingStepSupported(step)) steps.push_back(step);
    }
    return Onboarding::DoSteps(std::move(steps));
}

// A new step has to be admitted here, otherwise it is logged and left out without stopping the
// sign-in.
bool LoginScreenController::IsOnboardingStepSupported(const std::string& step) {
    if (step == "privacy") return true;
    Logger::Info("Filtering onboarding step: " + step);
    return false;
}

void LoginScreenController::OpenTermsOfService() {
    SystemBrowser::Open(App::Info::TermsOfServiceUrl());
}

}  // namespace Praxim
