#include <benchmark/benchmark.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/Framework.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/player/Player.h"
#include "tests/support/WarehouseNpcs.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// A thousand NPCs on the warehouse floor running the sample's four kernels, a quarter each: the frame's work of the
/// kernels alone, their clocks and timers included. The navigation moves them between frames, untimed.
void Kernels1000(benchmark::State& state) {
    BenchEngine engine(&RegisterFramework);
    AIKernels::LoadKernels("");
    WarehouseNpcs::Build();
    SceneObject::Create("Learner")->AddComponent<Player>()->GetTransform().SetPosition({0, 0, 12.5f});
    const char* kernels[] = {"Foreman", "Driver", "Picker", "Visitor"};
    std::vector<Ref<AIAgent>> agents;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 at(-19 + 0.038f * static_cast<float>(i), 0, i % 2 == 0 ? 13.5f : -14.0f);
        agents.push_back(WarehouseNpcs::Add(kernels[i % 4], at));
    }
    engine.Step();
    // From here on the benchmark runs the agents' frames itself.
    for (const Ref<AIAgent>& agent : agents) agent->SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine.Step();
        state.ResumeTiming();
        for (const Ref<AIAgent>& agent : agents) agent->Advance(static_cast<float>(Time::FrameSeconds));
    }
    int walking = 0;
    for (const Ref<AIAgent>& agent : agents) walking += agent->Brain() && !agent->Brain()->runningStates.empty();
    state.counters["running"] = walking;
}

BENCHMARK(Kernels1000)->Name("world/kernels_1000")->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace Praxim
