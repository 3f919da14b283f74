#include <algorithm>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/Warehouse.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// A hundred agents walking the aisles of a warehouse floor, round its racks and each other; each one sent on
/// elsewhere when it gets there. A frame at a time, with nothing else in the scene.
void Navigate100(benchmark::State& state) {
    BenchEngine engine;
    const std::vector<Vector3> aisles = Warehouse::Build();
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> anywhere(0, aisles.size() - 1);
    std::vector<Ref<NavMeshAgent>> agents;
    for (size_t i = 0; i < 100; ++i) {
        const auto object = SceneObject::Create("Walker");
        object->GetTransform().SetPosition(aisles[i % aisles.size()] + Vector3(0, 0, i < aisles.size() ? 0 : 0.7f));
        agents.push_back(object->AddComponent<NavMeshAgent>());
    }
    engine.Step();
    const auto sendOn = [&] {
        for (const Ref<NavMeshAgent>& agent : agents) {
            const Vector3 at = agent->GetTransform().Position(), to = agent->Destination();
            if (glm::distance(Vector2(at.x, at.z), Vector2(to.x, to.z)) < 0.5f) {
                agent->SetDestination(aisles[anywhere(random)]);
            }
        }
    };
    sendOn();
    int walking = 0;
    for (auto _ : state) {
        engine.Step();
        sendOn();
        walking = static_cast<int>(std::ranges::count_if(
            agents, [](const Ref<NavMeshAgent>& agent) { return glm::length(agent->Velocity()) > 0.5f; }));
    }
    state.counters["on_mesh"] = static_cast<double>(
        std::ranges::count_if(agents, [](const Ref<NavMeshAgent>& agent) { return agent->IsOnNavMesh(); }));
    state.counters["walking"] = walking;
}

/// The navigation mesh of the warehouse floor, baked from nothing and kept in the data folder, as when the scene first
/// loads on a device.
void BakeSet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<BenchEngine>();
        Warehouse::Build();
        state.ResumeTiming();
        NavMesh::Current().Bake();
        state.PauseTiming();
        benchmark::DoNotOptimize(NavMesh::Current().HasMesh());
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(Navigate100)->Name("world/navigate_100")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeSet)->Name("world/bake_set")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
