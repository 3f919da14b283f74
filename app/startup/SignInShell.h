#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Promise.h"

namespace Praxim {

class User;
struct ProductInfo;

/// What signing in needs of the application shell: its pages, its loading window and its project configuration. The
/// shell fills it in when it registers. A step whose part is missing is left out of the sign-in, so that a scene
/// without the shell (a test's) can still sign in.
struct SignInShell {
    static SignInShell& Current();

    /// Shows or hides the splash screen; the splash screen installs it.
    ActionOf<bool> ShowSplashScreen;
    /// Shows a page of the router by its class name.
    ActionOf<const std::string&> ShowPage;

    /// The one modal loading window: a message and a number of steps (0 for no percentage), one step more, hidden.
    ActionOf<const std::string&, int> ShowLoading;
    Action IncrementLoading;
    Action HideLoading;
    /// Turns the loading window into a message with a button, which runs the action and closes it.
    ActionOf<const std::string&, const std::string&, Action> SetClickToHide;

    /// The project configuration, once there is one: its login type, its features and its languages.
    Delegate<Promise()> WhenConfigured;
    /// 0 for the makers' login service, 1 and 2 for the customers' own pages.
    Delegate<int()> GetLoginType;
    Delegate<bool(const std::string&)> HasFeature;
    Delegate<std::vector<std::string>()> Languages;
    /// Applies the module's style sheet, and the project configuration again, after the module changed.
    Action UpdateTheme;
    Action UpdateFromConfig;

    /// Makes the player of a user who has just signed in, with the product of the API token when online.
    ActionOf<const std::shared_ptr<User>&, const ProductInfo*> PlayerSignedIn;

    /// The parts of the sign-in that the shell and the catalogue carry out, each a promise.
    Delegate<Promise()> SelectLanguage;
    Delegate<Promise()> SelectDepartment;
    Delegate<Promise()> LoadAvatarData;
};

/// Fills in the project configuration's part.
void ConnectProjectConfiguration(SignInShell& shell);

}  // namespace Praxim
