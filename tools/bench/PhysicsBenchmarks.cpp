#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/SceneObject.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// A floor with racks, crates, barrels and posts on it, much as a warehouse's set has: 301 colliders in all.
void BuildYard(Random& random) {
    SceneObject::Create("floor")->AddComponent<BoxCollider>()->SetSize({60, 0.2f, 60});
    for (int index = 0; index < 300; ++index) {
        const auto object = SceneObject::Create("thing");
        object->GetTransform().SetPosition(
            {random.Range(-28.0f, 28.0f), random.Range(0.0f, 3.0f), random.Range(-28.0f, 28.0f)});
        object->GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        switch (index % 3) {
            case 0: object->AddComponent<BoxCollider>()->SetSize({random.Range(0.5f, 4.0f), 2, 0.8f}); break;
            case 1: object->AddComponent<SphereCollider>()->SetRadius(random.Range(0.2f, 1.0f)); break;
            default: object->AddComponent<CapsuleCollider>()->SetRadius(0.3f); break;
        }
        if (index % 10 == 0) object->SetLayer(Physics::IgnoreRaycastLayer);
    }
}

/// A thousand rays from head height in every direction, such as taps, lines of sight and link tests cast in a frame.
void Raycast1000(benchmark::State& state) {
    BenchEngine engine;
    Random random(7);
    BuildYard(random);
    std::vector<Ray> rays;
    for (int index = 0; index < 1000; ++index) {
        const Vector3 direction(random.Range(-1.0f, 1.0f), random.Range(-0.6f, 0.2f), random.Range(-1.0f, 1.0f));
        rays.push_back({{random.Range(-25.0f, 25.0f), 1.7f, random.Range(-25.0f, 25.0f)}, glm::normalize(direction)});
    }
    engine.Step();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) hits += Physics::Raycast(ray, 100).has_value() ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    if (hits == 0) state.SkipWithError("No ray hit anything.");
}
BENCHMARK(Raycast1000)->Name("world/raycast_1000")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
