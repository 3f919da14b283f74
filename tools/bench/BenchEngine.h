#pragma once

#include <string_view>

#include "engine/Modules.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"

namespace Praxim {

class SceneObject;

/// An engine with an empty scene and a temporary data folder, for the length of a benchmark. It finds the resources in
/// tools/bench/resources as well as the packaged ones.
class BenchEngine {
public:
    /// A benchmark of a higher layer passes that layer's registration, such as `RegisterFramework`.
    explicit BenchEngine(void (*registration)(Engine&) = &RegisterEngineModules);

    /// A whole frame, up to but without the calls to the graphics driver.
    void Step();

    /// Builds the objects under a canvas that the default style sheet styles, as the application's pages are, and
    /// returns the canvas. Needs the framework registered.
    static Ref<SceneObject> CreateStyledCanvas(std::string_view objects);

private:
    Files::TemporaryFolder dataFolder;
    Engine engine;
};

/// Of the process's memory now, in MiB, as /proc tells it: "VmRSS" what it holds, "VmHWM" the most that it has held.
double StatusMebibytes(std::string_view name);

}  // namespace Praxim
