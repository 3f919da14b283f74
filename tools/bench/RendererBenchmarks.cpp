#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

using Clock = std::chrono::steady_clock;

/// Where a dialogue could show its stage: a little less than a quarter of a phone's screen, which is drawn alone.
constexpr Rect StageArea{24, 114, 440, 280};

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The processor time of the calling thread, where the driver compiles its code, in ms.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// From here on, "VmHWM" counts only what is held from now.
void ForgetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A phone's page of a few cards, and over the first, where a dialogue shows its stage, what a camera drew.
DrawList Page(glm::ivec2 size, const std::shared_ptr<const Texture>& stage) {
    DrawList list;
    list.Reset(size);
    Mesh mesh;
    for (int card = 0; card < 6; ++card) {
        mesh.AddRect({24.0f, 114.0f + 150.0f * static_cast<float>(card), static_cast<float>(size.x) - 48, 130},
                     Color32(230, 235, 245));
    }
    list.Add(mesh, {}, list.WholeScreen());
    Mesh picture;
    picture.UseTexture(stage);
    picture.AddRect(StageArea, Color::White());
    list.Add(picture, {}, list.WholeScreen());
    return list;
}

/// A fresh renderer readies itself one call to `Renderer::Prepare` at a time, as the frames that show nothing new
/// call it, and then draws its first frames in part, as a dialogue's stage or a set's view is drawn again. Of these a
/// learner could feel the longest call and the first partial frame; `kept_MiB` is what the renderer and its driver
/// hold after them beyond what they held before the first call, and `peak_MiB` the most beyond it meanwhile. The calls'
/// processor time on this thread, where the driver compiles, barely moves on a busy machine. `stage_frame_ms` is a
/// frame in which only the stage changed, drawn alone.
void RehearsalsAndPartialFrames(benchmark::State& state) {
    const glm::ivec2 size(540, 960);
    double longest = 0, longestProcessor = 0, firstPartial = 0, partial = 0, kept = 0, peak = 0, stageFrame = 0;
    int calls = 0;
    constexpr int PartialFrames = 20;
    for (auto _ : state) {
        Window window({.Size = size, .OffScreen = true});
        const std::unique_ptr<Renderer> renderer = Renderer::CreateForOpenGl();
        const auto stage = std::make_shared<RenderTexture>(540, 332, 0);
        const DrawList page = Page(size, stage);
        renderer->Draw(page);
        glFinish();
        const double before = StatusMebibytes("VmRSS");
        ForgetPeak();
        longest = longestProcessor = 0;
        calls = 0;
        for (bool more = true; more; ++calls) {
            const auto started = Clock::now();
            const double processor = ThreadMilliseconds();
            more = renderer->Prepare(Renderer::Kinds::Batches);
            glFinish();
            longestProcessor = std::max(longestProcessor, ThreadMilliseconds() - processor);
            longest = std::max(longest, Milliseconds(Clock::now() - started));
        }
        const Rect changed{100, 200, 60, 40};
        auto started = Clock::now();
        renderer->Draw(page, changed);
        glFinish();
        firstPartial = Milliseconds(Clock::now() - started);
        started = Clock::now();
        for (int frame = 0; frame < PartialFrames; ++frame) renderer->Draw(page, changed);
        glFinish();
        partial = Milliseconds(Clock::now() - started) / PartialFrames;
        started = Clock::now();
        for (int frame = 0; frame < PartialFrames; ++frame) renderer->Draw(page, StageArea);
        glFinish();
        stageFrame = Milliseconds(Clock::now() - started) / PartialFrames;
        kept = StatusMebibytes("VmRSS") - before;
        peak = StatusMebibytes("VmHWM") - before;
    }
    state.counters["calls"] = calls;
    state.counters["longest_call_ms"] = longest;
    state.counters["longest_call_processor_ms"] = longestProcessor;
    state.counters["first_partial_ms"] = firstPartial;
    state.counters["partial_ms"] = partial;
    state.counters["stage_frame_ms"] = stageFrame;
    state.counters["kept_MiB"] = kept;
    state.counters["peak_MiB"] = peak;
}

// The first iteration pays for the driver's own start as well, so there are several.
BENCHMARK(RehearsalsAndPartialFrames)
    ->Name("render/rehearsals_and_partial_frames")
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace Praxim
