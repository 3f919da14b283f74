// The stage page as its journey shows it, with the cast's faces, heads and lip sync at work: its frame with the
// drawing, the stage drawn into a texture of 1024 by 1024, and its logic alone.
#include <benchmark/benchmark.h>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/CameraImage.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/Framework.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// A whole frame, drawn in software.
void StagePage(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine(&RegisterFramework);
    CanvasSystem::Current().SetScreenSize({540, 960});
    Scenes::Load("stage/Stage");
    for (const Ref<CameraImage>& image : Scenes::FindComponents<CameraImage>()) image->textureSize = {1024, 1024};
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
        CanvasSystem::Current().Draw(*renderer);
    }
    for (auto _ : state) {
        engine.Step();
        CanvasSystem::Current().Draw(*renderer);
        benchmark::DoNotOptimize(renderer->ReadPixels());
    }
}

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
BENCHMARK(StagePage)->Name("world/stage_page_frame")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Praxim
