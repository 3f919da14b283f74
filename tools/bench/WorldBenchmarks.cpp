// Whole frames of the 3D world with the cast and the set, animated by their own clips and drawn in software.
// With BENCH_PICTURES set to a folder, each benchmark leaves its last frame there as a picture, and the stage its
// texture too.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/animation/MotionAnimator.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/world/Renderers.h"
#include "engine/world/WorldSystem.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

constexpr int StageLayer = 8;

void SetLayer(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const Ref<SceneObject>& child : object.Children()) SetLayer(*child, layer);
}

/// Turns the head of a character to a point that wanders about its counterpart's face.
class LooksAround final : public Component, public IAnimatorIK {
public:
    static void Describe(TypeBuilder<LooksAround>& type) { type.Base<Component>(); }
    void OnAnimatorIK(int) override {
        const Ref<MotionAnimator> animator = GetComponent<MotionAnimator>();
        const float time = static_cast<float>(frame++) / 60;
        animator->SetLookAtWeight(1, 0, 0.8f, 1, 0.5f);
        animator->SetLookAtPosition(GetTransform().Position() + GetTransform().TransformVector({0, 0, 1.2f}) +
                                    Vector3(0.4f * std::sin(time * 0.7f), 1.6f + 0.1f * std::sin(time * 1.3f), 0));
    }

private:
    int frame = 0;
};

/// Blinks and mouths visemes on every face mesh of a character, as lip sync and the eyelids do.
class Mouths {
public:
    explicit Mouths(SceneObject& character) {
        for (const Ref<SkinnedMeshRenderer>& renderer : character.GetComponentsInChildren<SkinnedMeshRenderer>()) {
            if (renderer->BlendShapeCount() > 0) faces.push_back(renderer);
        }
    }

    void Move(int frame) {
        const float time = static_cast<float>(frame) / 60;
        const float blink = std::fmod(time, 3.1f) < 0.15f ? 100 : 0;
        for (const Ref<SkinnedMeshRenderer>& face : faces) {
            const Mesh3D& mesh = *face->SharedMesh();
            for (const char* lid : {"Blink_Left", "Blink_Right"}) {
                if (const int index = mesh.BlendShapeIndex(lid); index >= 0) face->SetBlendShapeWeight(index, blink);
            }
            // A new viseme every 80 ms, easing in.
            const int viseme = mesh.BlendShapeIndex(Visemes[frame / 5 % std::size(Visemes)]);
            for (const char* each : Visemes) {
                if (const int index = mesh.BlendShapeIndex(each); index >= 0) face->SetBlendShapeWeight(index, 0);
            }
            if (viseme >= 0) face->SetBlendShapeWeight(viseme, 20.0f * static_cast<float>(frame % 5 + 1));
        }
    }

private:
    static constexpr const char* Visemes[] = {"AA Viseme", "E Viseme",  "I Viseme",  "O Viseme",  "U Viseme",
                                              "FF Viseme", "PP Viseme", "DD Viseme", "CH Viseme", "RR Viseme"};
    std::vector<Ref<SkinnedMeshRenderer>> faces;
};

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
        return parts.empty() ? 0 : parts[std::min<size_t>(draw.SubMesh, parts.size() - 1)].IndexCount / 3;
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

void Run(benchmark::State& state, BenchEngine& engine, Renderer& renderer, Mouths* mouths, const char* picture,
         const std::shared_ptr<RenderTexture>& texture = nullptr) {
    int frame = 0;
    // The clips and the driver's programs settle before the timing.
    for (; frame < 30; ++frame) {
        if (mouths) mouths->Move(frame);
        engine.Step();
        CanvasSystem::Current().Draw(renderer);
    }
    for (auto _ : state) {
        if (mouths) mouths->Move(++frame);
        engine.Step();
        CanvasSystem::Current().Draw(renderer);
        benchmark::DoNotOptimize(renderer.ReadPixels());
    }
    CountTriangles(state);
    if (const char* folder = std::getenv("BENCH_PICTURES")) {
        Files::Write(std::filesystem::path(folder) / picture, PictureFiles::EncodePng(renderer.ReadPixels()));
        if (texture) {
            Files::Write(std::filesystem::path(folder) / ("texture_" + std::string(picture)),
                         PictureFiles::EncodePng(renderer.ReadPixels(texture)));
        }
    }
}

/// Two characters face to face, one talking and looking about, drawn into a texture of 1024 by 1024 that a card shows.
void StageFrame(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine;
    RegisterTypes<LooksAround>();
    CanvasSystem::Current().SetScreenSize({540, 960});
    Scenes::Load("bench/Stage");
    const auto texture = std::make_shared<RenderTexture>(1024, 1024);
    Scenes::Find("Stage camera")->GetComponent<Camera>()->SetTargetTexture(texture);
    Scenes::Find("Stage")->GetComponent<RawImage>()->SetTexture(texture);
    const Ref<SceneObject> talker = Scenes::Find("Talker");
    talker->AddComponent<LooksAround>();
    SetLayer(*talker, StageLayer);
    SetLayer(*Scenes::Find("Listener"), StageLayer);
    Mouths mouths(*talker);
    Run(state, engine, *renderer, &mouths, "stage_frame.png", texture);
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
    Run(state, engine, *renderer, nullptr, "set_frame.png");
}

BENCHMARK(StageFrame)->Name("world/stage_frame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SetFrame)->Name("world/set_frame")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Praxim
