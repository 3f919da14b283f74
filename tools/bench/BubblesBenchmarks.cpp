#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "app/questions/bubbles/BubblesDynamicTextController.h"
#include "engine/scene/SceneObject.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

constexpr const char* LongAnswer =
    "That nobody is walking in the aisle and that the floor is free of oil, pallets and "
    "loose goods";

/// A text bubble laid out from a long answer, from the first line to the last merge, a frame at a time. The frames
/// that it takes are counted too.
void LayOutLongAnswer(benchmark::State& state) {
    BenchEngine engine(&RegisterApplication);
    const Ref<SceneObject> canvas = BenchEngine::CreateStyledCanvas(
        R"(<Object><PhysicsSpace2D gravity="0"/><Object id="bubble" template="questions/BubbleText"/></Object>)");
    engine.Step();
    const Ref<BubblesDynamicTextController> text =
        canvas->GetComponentInChildren<BubblesDynamicTextController>(Inactive::Include);
    int frames = 0;
    for (auto _ : state) {
        text->Init(LongAnswer, nullptr);
        while (!text->IsComplete()) {
            engine.Step();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = static_cast<double>(text->Lines().size());
}

BENCHMARK(LayOutLongAnswer)->Name("bubbles/lay_out_long_answer")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
