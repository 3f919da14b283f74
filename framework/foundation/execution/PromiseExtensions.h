#pragma once

#include "engine/core/Promise.h"

namespace Praxim {

class Engine;

namespace PromiseExtensions {

/// For as long as the engine lives, logs each unhandled rejection with the name of its promise.
void AutoListenToUnhandledExceptions(Engine& engine);

}  // namespace PromiseExtensions
}  // namespace Praxim
