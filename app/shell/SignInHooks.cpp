#include "app/shell/SignInHooks.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/SignInShell.h"
#include "framework/backend/user/User.h"
#include "framework/minigames/scenarios/ScenarioData.h"

namespace Praxim {
namespace {

void ShowPage(const std::string& name) {
    if (!QuizGUI::Exists()) return;
    if (name == "StartPage") return QuizGUI::Instance().ShowHome();
    QuizGUI::Instance().ShowPage(name, false);
}

// A scene without the shell, such as a test's, signs in without these parts.

void ShowLoading(const std::string& message, int steps) {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().Show(message, steps);
}

void IncrementLoading() {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().IncrementLoadingPercentage().Done();
}

void HideLoading() {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().Hide();
}

void SetClickToHide(const std::string& message, const std::string& buttonText, Action action) {
    if (LoadingWindow::Exists()) LoadingWindow::Instance().SetClickToHide(message, buttonText, std::move(action));
}

void UpdateTheme() {
    if (QuizMaster::Exists()) QuizMaster::Instance().UpdateTheme();
}

void PlayerSignedIn(const std::shared_ptr<User>&, const ProductInfo* info) {
    if (!QuizMaster::Exists()) return;
    QuizMaster& controller = QuizMaster::Instance();
    controller.ParseOnboardingStatus();
    if (info) controller.ParseCompanyFeatures(*info);
}

Promise LoadScenarioResults() {
    return ScenarioData::GetPlayerData();
}

Promise DownloadInitialResources() {
    return QuizGUI::PreloadMapSprites();
}

}  // namespace

void InstallSignInHooks() {
    SignInShell& shell = SignInShell::Current();
    shell.ShowPage = &ShowPage;
    shell.ShowLoading = &ShowLoading;
    shell.IncrementLoading = &IncrementLoading;
    shell.HideLoading = &HideLoading;
    shell.SetClickToHide = &SetClickToHide;
    shell.UpdateTheme = &UpdateTheme;
    shell.PlayerSignedIn = &PlayerSignedIn;
    shell.LoadScenarioResults = &LoadScenarioResults;
    shell.DownloadInitialResources = &DownloadInitialResources;
}

}  // namespace Praxim
