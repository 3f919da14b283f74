#include "tools/bench/BenchEngine.h"

#include "engine/scene/Time.h"

namespace Praxim {

BenchEngine::BenchEngine(void (*registration)(Engine&))
    : engine({.dataFolder = dataFolder.Path(),
              .resourceFolders = {Files::InstallFolder() / "bench-resources", Files::InstallFolder() / "resources"},
              .fakeClock = true}) {
    registration(engine);
    engine.Start();
}

void BenchEngine::Step() {
    engine.Step(Time::FrameSeconds);
}

}  // namespace Praxim
