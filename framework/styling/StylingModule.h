#pragma once

namespace Praxim {

class Engine;

/// Registers the style engine, its graphics, and the `class` attribute of markup.
void RegisterStyling(Engine& engine);

}  // namespace Praxim
