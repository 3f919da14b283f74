#include "app/shell/config/PraximConfig.h"
#include "app/startup/SignInShell.h"

namespace Praxim {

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
}

}  // namespace Praxim
