#include "app/startup/StartupModule.h"

#include "app/startup/FeatureToggles.h"
#include "app/startup/InternetConnection.h"
#include "app/startup/LoginController.h"
#include "app/startup/LoginServicePage.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SignInShell.h"
#include "app/startup/SplashScreen.h"
#include "engine/scene/Engine.h"

namespace Praxim {

SignInShell& SignInShell::Current() {
    return Engine::Current().State<SignInShell>();
}

void RegisterStartup(Engine&) {
    RegisterTypes<LoginController, LoginServicePage, SplashScreen, PlaythroughCache, InternetConnection,
                  ToggleByFeature, ToggleByFeatureCombination, VersionedQuizSprite, PraximSettings>();
    ConnectProjectConfiguration(SignInShell::Current());
}

}  // namespace Praxim
