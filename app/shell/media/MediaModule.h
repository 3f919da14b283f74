#pragma once

namespace Praxim {

class Engine;

/// The media panel and its video player, and the settings, start, tutorial and language pages.
void RegisterMediaAndSettings(Engine& engine);

}  // namespace Praxim
