#pragma once

namespace Praxim {

class Engine;

/// Registers the themes, what applies them, and the colourizers.
void RegisterThemes(Engine& engine);

}  // namespace Praxim
