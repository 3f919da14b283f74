#include "app/shell/config/PraximConfig.h"
#include "app/startup/FeatureToggles.h"
#include "app/startup/SignInShell.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

/// Shows what the configuration's features allow, and asks for the module's own pictures, everywhere in the scenes.
void ApplyConfiguration() {
    const auto config = PraximConfig::Config();
    if (!config) return;
    for (const Ref<SceneObject>& root : Scenes::Roots()) ApplyFeatures(*root, config->Features);
}

}  // namespace

// A file of its own, since the configuration's header and the user's record cannot yet be included together.
void ConnectProjectConfiguration(SignInShell& shell) {
    shell.WhenConfigured = Detached([] { return PraximConfig::GetConfig().WithoutValue(); });
    shell.GetLoginType = Detached([] {
        const auto config = PraximConfig::Config();
        return config ? static_cast<int>(config->LoginType) : 0;
    });
    shell.HasFeature = Detached([](const std::string& name) { return PraximConfig::HasFeature(name); });
    shell.Languages = Detached([] {
        const auto config = PraximConfig::Config();
        return config ? config->Languages : std::vector<std::string>{};
    });
    PraximConfig::ConfigUpdated().AddListener(&ApplyConfiguration);
}

}  // namespace Praxim
