#pragma once

namespace Praxim {

/// Gives the sign-in what it asks of the shell: the pages, the loading window, the theme and the player.
void InstallSignInHooks();

}  // namespace Praxim
