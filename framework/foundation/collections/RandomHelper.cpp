/*
 * Fetches the generator from the current engine's state, so the helpers share one sequence.
 */
#include "framework/foundation/collections/RandomHelper.h"

#include "engine/scene/Engine.h"

namespace Praxim {

Random& RandomHelper::Shared() {
    return Engine::Current().State<Random>();
}

}  // namespace Praxim
