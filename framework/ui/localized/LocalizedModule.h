#pragma once

namespace Praxim {

/// Registers the localized widgets, and the `token` attribute of markup.
void RegisterLocalizedWidgets();

}  // namespace Praxim
