#pragma once

namespace Praxim {

/// Gives the sign-in what it asks of the shell: the pages, the loading window, the theme, the player and the
/// catalogue's part of the work.
void InstallSignInHooks();

}  // namespace Praxim
