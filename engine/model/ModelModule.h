#pragma once

namespace Praxim {

class Engine;

/// Models read from glTF binaries as templates, and actor bundles.
void RegisterModels(Engine& engine);

}  // namespace Praxim
