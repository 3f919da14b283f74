#pragma once

#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// What an animated component raises around its way in and its way out.
struct TransitionEvents {
    static void Describe(TypeBuilder<TransitionEvents>& type);

    InterfacedEngineEvent OnAnimate;
    InterfacedEngineEvent OnAnimateIn;
    InterfacedEngineEvent OnAnimateInCompleted;
    InterfacedEngineEvent OnAnimateOut;
    InterfacedEngineEvent OnAnimateOutCompleted;
};

}  // namespace Praxim
