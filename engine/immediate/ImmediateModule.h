#pragma once

namespace Praxim {

class Engine;

/// Draws the immediate-mode interface after the late update, and keeps the presses that land on it from the interface
/// beneath.
void RegisterImmediateGui(Engine& engine);

}  // namespace Praxim
