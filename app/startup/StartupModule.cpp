#include "app/startup/StartupModule.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/FeatureToggles.h"
#include "app/startup/InternetConnection.h"
#include "app/startup/LoginController.h"
#include "app/startup/LoginServicePage.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SignInShell.h"
#include "app/startup/SplashScreen.h"
#include "engine/scene/Engine.h"
#include "framework/backend/model/ProductInfo.h"

namespace Praxim {

SignInShell& SignInShell::Current() {
    return Engine::Current().State<SignInShell>();
}

namespace {

/// The application shell's pages and loading window, for the sign-in.
void ConnectShell(SignInShell& shell) {
    shell.ShowPage = Detached([](const std::string& name) { QuizGUI::Instance().ShowPage(name, false); });
    shell.ShowLoading =
        Detached([](const std::string& message, int steps) { LoadingWindow::Instance().Show(message, steps); });
    shell.IncrementLoading = Detached([] { LoadingWindow::Instance().IncrementLoadingPercentage(); });
    shell.HideLoading = Detached([] { LoadingWindow::Instance().Hide(); });
    shell.SetClickToHide = Detached([](const std::string& message, const std::string& button, Action action) {
        LoadingWindow& window = LoadingWindow::Instance();
        window.Show(message);
        window.SetClickToHide(message, button, std::move(action));
    });
    shell.PlayerSignedIn = Detached([](const std::shared_ptr<User>&, const ProductInfo* info) {
        QuizMaster& master = QuizMaster::Instance();
        master.ParseOnboardingStatus();
        if (info) master.ParseCompanyFeatures(*info);
    });
    shell.LoadAvatarData = Detached([] { return AvatarDataLoader::Instance().LoadAvatarData(); });
}

}  // namespace

void RegisterStartup(Engine&) {
    RegisterTypes<LoginController, LoginServicePage, SplashScreen, PlaythroughCache, InternetConnection,
                  ToggleByFeature, ToggleByFeatureCombination, VersionedQuizSprite, PraximSettings>();
    ConnectShell(SignInShell::Current());
    ConnectProjectConfiguration(SignInShell::Current());
}

}  // namespace Praxim
