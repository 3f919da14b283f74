// Whole frames of the 3D world, drawn in software. The characters are made here, skinned meshes of the size the cast
// has (10,000 triangles and 20 bones each, with a blend shape), swaying as an idle clip would move them.
#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/markup/Markup.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

constexpr int Rings = 100, Segments = 50, Bones = 20;
constexpr float Height = 1.75f;
constexpr int StageLayer = 8;

std::shared_ptr<Material> Lit(Color color) {
    auto material = std::make_shared<Material>(Shaders::Lit);
    material->SetMainColor(color);
    return material;
}

/// A body of revolution, narrow at the neck and the ankles, hung on a chain of bones from its feet to its head.
std::shared_ptr<Mesh3D> BodyMesh() {
    std::vector<Vector3> positions;
    std::vector<SkinWeights> skin;
    for (int ring = 0; ring < Rings; ++ring) {
        const float along = static_cast<float>(ring) / (Rings - 1);
        const float radius =
            0.05f + 0.17f * std::sin(along * std::numbers::pi_v<float>) * (along > 0.85f ? 0.6f : 1.0f);
        const float bone = along * (Bones - 1);
        const auto lower = static_cast<uint16_t>(std::min<int>(static_cast<int>(bone), Bones - 2));
        const float upper = bone - lower;
        for (int segment = 0; segment < Segments; ++segment) {
            const float angle = 2 * std::numbers::pi_v<float> * segment / Segments;
            positions.emplace_back(radius * std::cos(angle), along * Height, radius * std::sin(angle));
            skin.push_back({{lower, static_cast<uint16_t>(lower + 1), 0, 0}, {1 - upper, upper, 0, 0}});
        }
    }
    std::vector<uint32_t> indices;
    for (int ring = 0; ring + 1 < Rings; ++ring) {
        for (int segment = 0; segment < Segments; ++segment) {
            const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * Segments + (s % Segments)); };
            indices.insert(indices.end(), {at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                                           at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1)});
        }
    }
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetName("Body");
    mesh->SetVertices(positions);
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    std::vector<Matrix4> poses;
    for (int bone = 0; bone < Bones; ++bone) {
        poses.push_back(glm::inverse(glm::translate(Matrix4(1), Vector3(0, Height * bone / (Bones - 1), 0))));
    }
    mesh->SetSkin(std::move(skin), std::move(poses));
    // The top of the head swells and shrinks, as eyelids and mouths move theirs.
    std::vector<Vector3> offsets(positions.size());
    for (size_t vertex = positions.size() * 9 / 10; vertex < positions.size(); ++vertex) {
        offsets[vertex] = Vector3(positions[vertex].x, 0, positions[vertex].z) * 0.3f;
    }
    mesh->AddBlendShape({"Blink_Left", std::move(offsets), {}});
    return mesh;
}

/// A character standing at a place, whose bones sway.
class Character {
public:
    Character(const std::shared_ptr<Mesh3D>& mesh, Vector3 position, Color color, int layer) {
        root = SceneObject::Create("Character");
        root->GetTransform().SetPosition(position);
        root->SetLayer(layer);
        Ref<SceneObject> parent = root;
        std::vector<Ref<Transform>> transforms;
        for (int bone = 0; bone < Bones; ++bone) {
            parent = SceneObject::Create(fmt::format("Bone {}", bone), parent);
            parent->GetTransform().SetLocalPosition({0, bone == 0 ? 0 : Height / (Bones - 1), 0});
            transforms.emplace_back(parent->GetTransform());
        }
        renderer = SceneObject::Create("Body", root)->AddComponent<SkinnedMeshRenderer>();
        renderer->Object().SetLayer(layer);
        renderer->SetSharedMesh(mesh);
        renderer->SetBones(std::move(transforms));
        renderer->SetSharedMaterials({Lit(color)});
        bones = renderer->Bones();
        phase = position.x;
    }

    void Idle(float time) {
        for (size_t bone = 1; bone < bones.size(); ++bone) {
            bones[bone]->SetLocalRotation(FromEuler({0, 0, 1.5f * std::sin(time * 1.3f + phase + bone * 0.2f)}));
        }
        renderer->SetBlendShapeWeight(0, 50 + 50 * std::sin(time * 4 + phase));
    }

private:
    Ref<SceneObject> root;
    Ref<SkinnedMeshRenderer> renderer;
    std::span<const Ref<Transform>> bones;
    float phase = 0;
};

Ref<MeshRenderer> AddMesh(std::shared_ptr<Mesh3D> mesh, Vector3 position, Color color, int layer = 0) {
    const auto object = SceneObject::Create(mesh->Name());
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({Lit(color)});
    return renderer;
}

Ref<Camera> AddCamera(Vector3 position, Vector3 looking, uint32_t mask) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().SetRotation(FromEuler(looking));
    camera->SetCullingMask(mask);
    camera->SetBackgroundColor(Color::FromBytes(220, 230, 255));
    return camera;
}

void AddSun() {
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform().SetRotation(FromEuler({50, -30, 0}));
}

/// A ball of 400 triangles: one piece of a set.
std::shared_ptr<Mesh3D> Piece() {
    constexpr int rings = 11, segments = 20;
    std::vector<Vector3> positions;
    for (int ring = 0; ring < rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * ring / (rings - 1);
        for (int segment = 0; segment < segments; ++segment) {
            const float angle = 2 * std::numbers::pi_v<float> * segment / segments;
            positions.emplace_back(std::sin(polar) * std::cos(angle) * 0.5f, std::cos(polar) * 0.5f,
                                   std::sin(polar) * std::sin(angle) * 0.5f);
        }
    }
    std::vector<uint32_t> indices;
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * segments + (s % segments)); };
            indices.insert(indices.end(), {at(ring, segment), at(ring, segment + 1), at(ring + 1, segment + 1),
                                           at(ring, segment), at(ring + 1, segment + 1), at(ring + 1, segment)});
        }
    }
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetName("Piece");
    mesh->SetVertices(std::move(positions));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

void Run(benchmark::State& state, BenchEngine& engine, Renderer& renderer, std::vector<Character>& characters) {
    float time = 0;
    for (auto _ : state) {
        time += 1 / 60.0f;
        for (Character& character : characters) character.Idle(time);
        engine.Step();
        CanvasSystem::Current().Draw(renderer);
        benchmark::DoNotOptimize(renderer.ReadPixels());
    }
}

/// Two characters face to face, drawn into a texture that a card shows, over a page.
void StageFrame(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine;
    CanvasSystem::Current().SetScreenSize({540, 960});
    const auto texture = std::make_shared<RenderTexture>(1024, 1024);
    const Ref<Camera> camera = AddCamera({0, 1.5f, -2.6f}, {8, 0, 0}, 1u << StageLayer);
    camera->SetTargetTexture(texture);
    AddSun();
    AddMesh(Mesh3D::Plane({8, 8}), {}, Color::FromBytes(184, 192, 216), StageLayer)->SetCastsShadows(false);
    const auto mesh = BodyMesh();
    std::vector<Character> characters;
    characters.emplace_back(mesh, Vector3(-0.5f, 0, 0), Color::FromBytes(36, 71, 198), StageLayer);
    characters.emplace_back(mesh, Vector3(0.5f, 0, 0), Color::FromBytes(217, 160, 91), StageLayer);
    const auto page = Markup::Create(R"(
        <Object><Canvas/><CanvasScaler/><Image color="#F3F5FA"/>
          <Object name="Card" rect="stretch 48 48 600 48"><Image color="#FFFFFF" radius="48"/>
            <Object name="Stage" rect="stretch 24"><RawImage radius="36"/></Object></Object>
        </Object>)");
    page->Find("Card/Stage")->GetComponent<RawImage>()->SetTexture(texture);
    Run(state, engine, *renderer, characters);
}

/// A set of 60,000 triangles with six characters, seen from a player's height.
void SetFrame(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine;
    CanvasSystem::Current().SetScreenSize({540, 960});
    const Ref<Camera> camera = AddCamera({0, 1.7f, -6}, {10, 0, 0}, ~0u);
    camera->Object().SetTag("MainCamera");
    AddSun();
    AddMesh(Mesh3D::Plane({30, 30}), {}, Color::FromBytes(184, 192, 216))->SetCastsShadows(false);
    const auto piece = Piece();
    for (int i = 0; i < 150; ++i) {
        const Vector3 position(static_cast<float>(i % 15) - 7, 0.5f + static_cast<float>(i / 75),
                               2.0f + (i / 15 % 5) * 1.5f);
        AddMesh(piece, position, Color::FromBytes(217, 160, 91));
    }
    const auto mesh = BodyMesh();
    std::vector<Character> characters;
    for (int i = 0; i < 6; ++i) {
        characters.emplace_back(mesh, Vector3(-2.5f + i, 0, static_cast<float>(i % 2)), Color::FromBytes(36, 71, 198),
                                0);
    }
    Run(state, engine, *renderer, characters);
}

BENCHMARK(StageFrame)->Name("world/stage_frame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SetFrame)->Name("world/set_frame")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Praxim
