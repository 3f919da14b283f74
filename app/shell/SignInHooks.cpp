/*
 * Lets the sign-in drive the shell through function pointers held by the current SignInShell.
 * InstallSignInHooks fills them in; each function then finds its singleton at the moment of the
 * call, so the parts may come and go between calls. Most of them do nothing when their part is
 * absent.
 */
#include "app/shell/SignInHooks.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/SignInShell.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/user/User.h"

namespace Praxim {
namespace {

// The home page has its own entry point in the router, so "StartPage" is turned into ShowHome;
// other names are passed on unchanged.
void ShowPage(const std::string& name) {
    if (!QuizGUI::Exists()) return;
    if (name == "StartPage") return QuizGUI::Instance().ShowHome();
    QuizGUI::Instance().ShowPage(name, false);
}

// A scene without the shell, such as a test's, signs in without these parts.

void ShowLoading(const std::string& message, int steps) {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().Show(message, steps);
}

// Done ends the chain here: the sign-in does not wait for the percentage to move.
void IncrementLoading() {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().IncrementLoadingPercentage().Done();
}

void HideLoading() {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().Hide();
}

/// The notice needs the window open, which it may no longer be.
void SetClickToHide(const std::string& message, const std::string& buttonText, Action action) {
    // Without a window the action is dropped, not run.
    if (!LoadingWindow::Exists()) return;
    LoadingWindow& window = LoadingWindow::Instance();
    window.Show(message);
    window.SetClickToHide(message, buttonText, std::move(action));
}

void UpdateTheme() {
    if (QuizMaster::Exists()) QuizMaster::Instance().UpdateTheme();
}

// The player is set before the onboarding status is parsed, so the controller already holds the
// new user by then.
void PlayerSignedIn(const std::shared_ptr<User>& user, const ProductInfo* info) {
    if (!QuizMaster::Exists()) return;
    QuizMaster& controller = QuizMaster::Instance();
    controller.SetPlayer(std::make_shared<QuizPlayer>(user));
    controller.ParseOnboardingStatus();
    if (info) controller.ParseCompanyFeatures(*info);
    // Assigned in either case: without product info or a company the list becomes empty, and no
    // policies of an earlier sign-in remain.
    controller.PrivacyPolicies =
        info && info->Company ? info->Company->PrivacyPolicies : std::vector<PrivacyPolicyData>{};
}

// Hands on the loader's own promise, so the caller can wait for the avatars.
Promise LoadAvatarData() {
    return AvatarDataLoader::Instance().LoadAvatarData();
}

}  // namespace

// Plain assignments, so a second call leaves the same hooks in place.
void InstallSignInHooks() {
    SignInShell& shell = SignInShell::Current();
    shell.ShowPage = &ShowPage;
    shell.ShowLoading = &ShowLoading;
    shell.IncrementLoading = &IncrementLoading;
    shell.HideLoading = &HideLoading;
    shell.SetClickToHide = &SetClickToHide;
    shell.UpdateTheme = &UpdateTheme;
    shell.PlayerSignedIn = &PlayerSignedIn;
    shell.LoadAvatarData = &LoadAvatarData;
}

}  // namespace Praxim
