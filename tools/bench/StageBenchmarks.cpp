// The stage page as its journey shows it, with the cast's faces, heads and lip sync at work: its logic alone. Its
// whole frame with the drawing is `world/stage_frame`.
#include <benchmark/benchmark.h>

#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/Framework.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// Animation, faces, lip sync and layout, without drawing.
void StagePageLogic(benchmark::State& state) {
    const Window window({.OffScreen = true});
    BenchEngine engine(&RegisterFramework);
    CanvasSystem::Current().SetScreenSize({540, 960});
    Scenes::Load("stage/Stage");
    for (int frame = 0; frame < 30; ++frame) engine.Step();
    for (auto _ : state) engine.Step();
}

BENCHMARK(StagePageLogic)->Name("world/stage_page_logic")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Praxim
