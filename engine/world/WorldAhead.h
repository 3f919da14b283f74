#pragma once

#include "engine/render/Renderer.h"

namespace Praxim {

/// Whether a 3D view is on its way, as once the learner has chosen a scenario that holds a stage or a set: only then do
/// the frames that show nothing new ready the kinds of the world's materials as well as those of the pages' batches.
/// The run's own, so that each run begins without; a run of the pages alone never pays for the world's code.
class WorldAhead {
public:
    /// Says that a 3D view will be drawn soon. It stays so for the rest of the run: once readied, the kinds are kept.
    static void Expect();
    static bool IsExpected();
    /// What the frames that show nothing new ready now.
    static Renderer::Kinds KindsToPrepare();

private:
    bool expected = false;
};

}  // namespace Praxim
