#pragma once

#include <string_view>

#include "engine/core/Delegate.h"

namespace Praxim {

class Engine;

/// Models read from glTF binaries as templates, and actor bundles.
void RegisterModels(Engine& engine);

/// Reads the models that a scene file names as templates on a worker, pictures and levels of detail included, so that
/// loading the scene a while later only makes their objects: call it when the learner is about to open the scene, as
/// when the scenario that holds it is chosen. A model that a scene needs before its reading is done is read there and
/// then, as without this; one that cannot be read is left to the scene's load, which says why. `done` runs on the main
/// thread once every model that the scene names is there or could not be read: at once when none is on its way.
void PreloadModelsOf(std::string_view scene, Action done = {});

}  // namespace Praxim
