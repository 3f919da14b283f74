// Whole frames of the 3D world with the cast and the set, animated by their own clips and drawn in software.
// With BENCH_PICTURES set to a folder, each benchmark leaves its first frame after the settling ones there as a
// picture, and the stage its texture too.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CameraImage.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/Renderers.h"
#include "engine/world/WorldSystem.h"
#include "framework/Framework.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// The triangles of the scene, and those that its last frame drew in view and into the shadow map, at the levels of
/// detail chosen.
void CountTriangles(benchmark::State& state) {
    size_t triangles = 0, drawn = 0, shadows = 0;
    for (const Ref<WorldRenderer>& renderer : Scenes::FindComponents<WorldRenderer>()) {
        if (const Mesh3D* mesh = renderer->DrawnMesh()) triangles += mesh->Indices().size() / 3;
    }
    const auto count = [](const WorldDraw& draw, int detail) {
        const std::span<const MeshDetail> details = draw.Mesh->Details();
        const auto& parts = detail == 0 ? draw.Mesh->SubMeshes() : std::span(details[detail - 1].SubMeshes);
        if (parts.empty()) return size_t{0};
        const SubMesh& part = parts[std::min<size_t>(draw.SubMesh, parts.size() - 1)];
        size_t indices = part.IndexCount;
        // What clothes cover is left out of the finest level.
        for (const SubMesh& hidden : detail == 0 ? std::span(draw.Hidden) : std::span<const SubMesh>()) {
            const size_t start = std::max(hidden.FirstIndex, part.FirstIndex);
            const size_t end = std::min(hidden.FirstIndex + hidden.IndexCount, part.FirstIndex + part.IndexCount);
            indices -= std::min(indices, end > start ? end - start : 0);
        }
        return indices / 3;
    };
    for (const WorldView& view : WorldSystem::Current().Views()) {
        for (const WorldDraw& draw : view.Draws) {
            drawn += count(draw, draw.Detail);
            if (draw.CastsShadows && view.Shadows.Resolution > 0) shadows += count(draw, draw.ShadowDetail);
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["shadow_drawn"] = static_cast<double>(shadows);
}

/// The processor time that the whole process has used, on every thread, as a software driver draws on several.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// One timed frame, in a function of its own so that a count of instructions can be taken of the timed frames alone
/// (valgrind's `--toggle-collect=*MeasuredFrame*`), which a loaded machine's clock cannot tell apart. It ends once the
/// driver has drawn every pixel of it: reading the picture back would add a conversion of the whole screen on this
/// thread that the application never does.
[[gnu::noinline]] void MeasuredFrame(BenchEngine& engine, Renderer& renderer) {
    engine.Step();
    CanvasSystem::Current().Draw(renderer);
    glFinish();
}

/// Frames of the loaded scene, with all its drawing; `stage` names the camera whose texture a picture is also left of.
void Run(benchmark::State& state, BenchEngine& engine, Renderer& renderer, const char* picture,
         const char* stage = nullptr) {
    // The clips and the driver's programs settle before the timing.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
        CanvasSystem::Current().Draw(renderer);
    }
    // The frame after the settling ones, which is the same however long the timing goes on, so that builds compare.
    if (const char* folder = std::getenv("BENCH_PICTURES")) {
        Files::Write(std::filesystem::path(folder) / picture, PictureFiles::EncodePng(renderer.ReadPixels()));
        if (const auto texture = stage ? Scenes::Find(stage)->GetComponent<Camera>()->TargetTexture() : nullptr) {
            Files::Write(std::filesystem::path(folder) / ("texture_" + std::string(picture)),
                         PictureFiles::EncodePng(renderer.ReadPixels(texture)));
        }
    }
    const double before = ProcessSeconds();
    const uint64_t drawsBefore = GlWorld::DriverDraws();
    for (auto _ : state) MeasuredFrame(engine, renderer);
    // The draws that the driver was asked for, in a frame.
    state.counters["driver_draws"] =
        static_cast<double>(GlWorld::DriverDraws() - drawsBefore) / static_cast<double>(state.iterations());
    // Every thread's time for a frame, in milliseconds.
    state.counters["all_threads_ms"] = (ProcessSeconds() - before) * 1000 / static_cast<double>(state.iterations());
    CountTriangles(state);
}

/// The stage page as its journey shows it: two characters face to face, one talking with its recorded voice while
/// both look about and blink, drawn into a texture of 1024 by 1024 that a card shows.
void StageFrame(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine(&RegisterFramework);
    CanvasSystem::Current().SetScreenSize({540, 960});
    Scenes::Load("stage/Stage");
    for (const Ref<CameraImage>& image : Scenes::FindComponents<CameraImage>()) image->textureSize = {1024, 1024};
    Run(state, engine, *renderer, "stage_frame.png", "Stage camera");
}

/// The warehouse as walks load it, with six characters idling before a player, at 540 by 960.
void SetFrame(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine;
    CanvasSystem::Current().SetScreenSize({540, 960});
    Scenes::Load("set/Warehouse");
    Scenes::Load("bench/Set", LoadMode::Additive);
    // Seen from a player's eyes at the west end of the main way.
    Transform& eyes = Scenes::Find("Main camera")->GetTransform();
    eyes.SetPosition({-8, 1.7f, 2.6f});
    eyes.SetRotation(FromEuler({6, 90, 0}));
    Run(state, engine, *renderer, "set_frame.png");
}

/// The warehouse from its load to its first frame drawn, as a mission enters it over a page: the frame that a learner
/// waits for. Each load is in an engine of its own, made and ended outside the timing, so that nothing stays cached.
void LoadSet(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<BenchEngine>();
        CanvasSystem::Current().SetScreenSize({540, 960});
        engine->Step();
        state.ResumeTiming();
        Scenes::Load("set/Warehouse", LoadMode::Additive);
        engine->Step();
        CanvasSystem::Current().Draw(*renderer);
        benchmark::DoNotOptimize(renderer->ReadPixels());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(StageFrame)->Name("world/stage_frame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SetFrame)->Name("world/set_frame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadSet)->Name("world/load_set")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace Praxim
