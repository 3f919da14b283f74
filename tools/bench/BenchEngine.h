#pragma once

#include "engine/Modules.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"

namespace Praxim {

/// An engine with an empty scene and a temporary data folder, for the length of a benchmark. It finds the resources in
/// tools/bench/resources as well as the packaged ones.
class BenchEngine {
public:
    /// A benchmark of a higher layer passes that layer's registration, such as `RegisterFramework`.
    explicit BenchEngine(void (*registration)(Engine&) = &RegisterEngineModules);

    /// A whole frame, up to but without the calls to the graphics driver.
    void Step();

private:
    Files::TemporaryFolder dataFolder;
    Engine engine;
};

}  // namespace Praxim
