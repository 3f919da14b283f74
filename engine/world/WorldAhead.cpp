/*
 * Keeps one flag in the engine's state that widens what gets readied; asking while no engine
 * exists gives false instead of reaching for one.
 */
#include "engine/world/WorldAhead.h"

#include "engine/scene/Engine.h"

namespace Praxim {

void WorldAhead::Expect() {
    Engine::Current().State<WorldAhead>().expected = true;
}

bool WorldAhead::IsExpected() {
    return Engine::Exists() && Engine::Current().State<WorldAhead>().expected;
}

Renderer::Kinds WorldAhead::KindsToPrepare() {
    return IsExpected() ? Renderer::Kinds::BatchesAndWorld : Renderer::Kinds::Batches;
}

}  // namespace Praxim
