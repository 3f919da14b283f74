#pragma once

#include "framework/foundation/OrvaneException.h"

namespace Praxim {

/// A minigame that cannot be found, read or played.
struct MinigameException : OrvaneException {
    using OrvaneException::OrvaneException;
};

}  // namespace Praxim
