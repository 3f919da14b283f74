#include <algorithm>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// The waypoints and places of the warehouse set, where its walkers go.
std::vector<Vector3> PlacesOfTheSet(const std::vector<std::string>& names) {
    std::vector<Vector3> places;
    for (const std::string& name : names) places.push_back(Scenes::Find(name)->GetTransform().Position());
    return places;
}

/// A hundred agents walking the warehouse set, from its dock to its break room and the aisles between its racks,
/// round the racks and each other; each one sent on elsewhere when it gets there. A frame at a time, with the set's
/// colliders and drawing in the scene but no characters.
void Navigate100(benchmark::State& state) {
    BenchEngine engine;
    Scenes::Load("set/Warehouse");
    const std::vector<Vector3> starts =
        PlacesOfTheSet({"Aisle_1", "Aisle_2", "Aisle_3", "Aisle_1_End", "Aisle_2_End", "Aisle_3_End", "MainWay_West",
                        "MainWay_East", "Dock_Approach", "Office_Door", "BreakRoom_Door"});
    std::vector<Vector3> destinations =
        PlacesOfTheSet({"Dock", "BreakRoom", "Office", "Spill", "Forklift_Park", "Entrance"});
    destinations.insert(destinations.end(), starts.begin(), starts.end());
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> anywhere(0, destinations.size() - 1);
    std::vector<Ref<NavMeshAgent>> agents;
    for (size_t i = 0; i < 100; ++i) {
        // Nine round each waypoint, 0.7 m apart.
        const Vector3 offset(0.7f * float(int(i % 9 % 3) - 1), 0, 0.7f * float(int(i % 9 / 3) - 1));
        const auto object = SceneObject::Create("Walker");
        object->GetTransform().SetPosition(starts[i / 9 % starts.size()] + offset);
        agents.push_back(object->AddComponent<NavMeshAgent>());
    }
    engine.Step();
    const auto sendOn = [&] {
        for (const Ref<NavMeshAgent>& agent : agents) {
            if (!agent->PathPending() && (!agent->HasPath() || agent->RemainingDistance() < 0.5f)) {
                agent->SetDestination(destinations[anywhere(random)]);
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

/// The navigation mesh of the warehouse set, baked from nothing and kept in the data folder, as when the scene first
/// loads on a device: its floors, racks, walls and furniture as its file marks them.
void BakeSet(benchmark::State& state) {
    BenchEngine engine;
    Scenes::Load("set/Warehouse");
    const Ref<NavigationSettings> settings = Scenes::FindComponent<NavigationSettings>();
    float nudge = 0;
    for (auto _ : state) {
        // A hair's difference each time, so that the bake finds nothing kept to read instead.
        settings->AgentClimb = 0.35f + (nudge += 1e-5f);
        NavMesh::Current().Bake();
        benchmark::DoNotOptimize(NavMesh::Current().HasMesh());
    }
    state.counters["areas"] = static_cast<double>(Scenes::FindComponents<NavigationArea>().size());
}

BENCHMARK(Navigate100)->Name("world/navigate_100")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeSet)->Name("world/bake_set")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
