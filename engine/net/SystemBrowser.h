#pragma once

#include <string>

#include "engine/core/Delegate.h"

/// Hands addresses to the program that the user has chosen for them.
namespace Praxim::SystemBrowser {

/// Returns whether it could. Addresses come from content, so only web, mail, telephone and store links are opened;
/// anything else, a file above all, gets a warning.
bool Open(const std::string& address);

/// While `observer` has an owner, it is given the addresses and no program starts.
void Intercept(ActionOf<const std::string&> observer);

}  // namespace Praxim::SystemBrowser
