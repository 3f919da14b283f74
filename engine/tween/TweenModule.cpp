/*
 * Asks the engine for its `TweenRunner`, whose constructor hooks into the frame.
 */
#include "engine/tween/TweenModule.h"

#include "engine/scene/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace Praxim {

void RegisterTweens(Engine& engine) {
    engine.State<TweenRunner>();
}

}  // namespace Praxim
