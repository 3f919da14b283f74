#pragma once

#include <string>

#include "engine/core/Delegate.h"

namespace Praxim {

/// What the services need to know of the backend client, which lies above them and fills this in when it is registered.
struct BackendLink {
    static BackendLink& Current();

    BackendLink();

    /// Opens the access moments that follow signing in. At first it says no.
    Delegate<bool()> IsLoggedIn;
    /// The prefix of the signed-in user's preferences.
    Delegate<std::string()> UserHash;
    /// The address below which the companies' content lies, ending in a slash. At first the production one.
    Delegate<std::string()> DataUrl;
};

}  // namespace Praxim
