/*
 * Puts the start-up together: registers its types, fills in the parts of the sign-in shell that
 * come from here, and has the authoring link opened when the launch asks for it. Other parts of
 * the shell are installed elsewhere, such as the splash screen's switch by the splash screen
 * itself.
 */
#include "app/startup/StartupModule.h"

#include "app/shell/overlays/UINavigation.h"
#include "app/startup/BrakmoorLoginPage.h"
#include "app/startup/FeatureToggles.h"
#include "app/startup/InternetConnection.h"
#include "app/startup/LoginController.h"
#include "app/startup/LoginServicePage.h"
#include "app/startup/LoginTypeButton.h"
#include "app/startup/LumoLoginPage.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SignInShell.h"
#include "app/startup/SplashScreen.h"
#include "app/startup/UserHandler.h"
#include "app/startup/authoring/OrvaneLoomwrightListener.h"
#include "app/startup/download/PraximResourceCache.h"
#include "app/startup/onboarding/AnonymityPanel.h"
#include "app/startup/onboarding/DepartmentAndPositionSelectionPanel.h"
#include "app/startup/onboarding/OnboardingRequests.h"
#include "app/startup/onboarding/PrivacyPage.h"
#include "app/startup/onboarding/WebViewOverlay.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/events/bus/PromiseEvent.h"

namespace Praxim {

// Kept as state of the current engine, so an engine has to be current before the first call.
SignInShell& SignInShell::Current() {
    return Engine::Current().State<SignInShell>();
}

namespace {

/// The launch argument "author" opens the authoring tool's link beside the application's scene.
void OpenAuthoringLink() {
    const std::vector<std::string>& arguments = Engine::Current().Options().arguments;
    // The argument has to match as a whole: "author" opens the link, "--author" does not.
    if (std::ranges::find(arguments, "author") == arguments.end()) return;
    Scenes::Load(AuthoringLinkScene, LoadMode::Additive);
}

}  // namespace

void RegisterStartup(Engine& engine) {
    RegisterTypes<LoginController, LoginServicePage, LumoLoginPage, BrakmoorLoginPage, LoginTypeButton, LoginTypeData,
                  UserHandler, SplashScreen, PlaythroughCache, InternetConnection, InternetChecker, ToggleByFeature,
                  ToggleByFeatureCombination, VersionedQuizSprite, PraximSettings>();
    RegisterTypes<UserOnboardPrivacyRequest, UserOnboardAnonymityRequest, DepartmentsAndPositions,
                  PositionAndDepartment, PrivacyPage, AnonymityPanel, AnonymityPage,
                  DepartmentAndPositionSelectionPanel, WebViewOverlay, PraximResourceCache>();
    RegisterTypes<OrvaneToolkitConnection, OrvaneLoomwrightListener>();
    // The scene is loaded additively, so it waits until there is a first scene to stand beside.
    engine.AfterFirstScene(&OpenAuthoringLink);
    SignInShell& shell = SignInShell::Current();
    ConnectProjectConfiguration(shell);
    // The sign-in gets the promise of the published event, and so can wait until the selection is
    // answered.
    shell.SelectDepartment = [] { return EventBus::Promise::Publish(UINavigation::ShowDepartmentSelection()); };
}

}  // namespace Praxim
