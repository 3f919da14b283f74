#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/model/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "tests/engine/model/Glb.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// A character of the cast's size, for as long as the cast is not there: a body of 8,000 triangles on 55 bones, a
/// head of 2,000 with 40 blend shapes, a picture of 512 by 512 pixels and 14 clips.
std::string MadeUpCharacter() {
    Glb glb;
    auto& json = glb.json;
    constexpr int bones = 55;
    const auto grid = [&](int columns, int rows, float height, int shapes) {
        std::vector<float> positions, normals, uv, weights;
        std::vector<uint8_t> joints;
        std::vector<uint32_t> indices;
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const float angle = 6.2831853f * column / columns, y = height * row / rows;
                positions.insert(positions.end(), {0.2f * std::cos(angle), y, 0.2f * std::sin(angle)});
                normals.insert(normals.end(), {std::cos(angle), 0, std::sin(angle)});
                uv.insert(uv.end(), {static_cast<float>(column) / columns, static_cast<float>(row) / rows});
                const int bone = std::min(bones - 1, row * bones / (rows + 1));
                joints.insert(joints.end(),
                              {static_cast<uint8_t>(bone), static_cast<uint8_t>(std::min(bone + 1, bones - 1)), 0, 0});
                weights.insert(weights.end(), {0.7f, 0.3f, 0, 0});
                if (row < rows && column < columns) {
                    const uint32_t at = row * (columns + 1) + column;
                    indices.insert(indices.end(),
                                   {at, at + columns + 1, at + 1, at + 1, at + columns + 1, at + columns + 2});
                }
            }
        }
        nlohmann::json primitive{{"attributes", glb.SkinnedAttributes(positions, normals, uv, joints, weights)},
                                 {"indices", glb.Accessor(indices, 5125, "SCALAR", 1)},
                                 {"material", 0}};
        nlohmann::json names = nlohmann::json::array();
        for (int shape = 0; shape < shapes; ++shape) {
            std::vector<float> offsets(positions.size());
            for (size_t at = 1; at < offsets.size(); at += 3 * (shape + 2)) offsets[at] = 0.01f;
            primitive["targets"].push_back({{"POSITION", glb.Floats(offsets, "VEC3", 3)}});
            names.push_back("Shape" + std::to_string(shape));
        }
        return std::pair(primitive, names);
    };
    const auto [body, none] = grid(80, 50, 1.5f, 0);
    const auto [head, shapeNames] = grid(40, 25, 0.25f, 40);
    json["meshes"] = {{{"name", "Body"}, {"primitives", {body}}},
                      {{"name", "Head"}, {"primitives", {head}}, {"extras", {{"targetNames", shapeNames}}}}};

    Bitmap picture(512, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            uint8_t* pixel = &picture.Bytes()[(y * 512 + x) * 4];
            pixel[0] = static_cast<uint8_t>(x / 2), pixel[1] = static_cast<uint8_t>(y / 2), pixel[2] = 160,
            pixel[3] = 255;
        }
    }
    const std::string png = PictureFiles::EncodePng(picture);
    json["images"] = {{{"mimeType", "image/png"}, {"bufferView", glb.View(std::vector<char>(png.begin(), png.end()))}}};
    json["textures"] = {{{"source", 0}}};
    json["materials"] = {{{"name", "Skin"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};

    std::vector<float> inverseBinds;
    nlohmann::json joints = nlohmann::json::array();
    json["nodes"] = {{{"name", "Body"}, {"mesh", 0}, {"skin", 0}}, {{"name", "Head"}, {"mesh", 1}, {"skin", 0}}};
    for (int bone = 0; bone < bones; ++bone) {
        nlohmann::json node{{"name", "Bone" + std::to_string(bone)}, {"translation", {0, bone ? 0.03 : 0.0, 0}}};
        if (bone + 1 < bones) node["children"] = {bone + 3};
        json["nodes"].push_back(node);
        joints.push_back(bone + 2);
        const std::vector<float> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.03f * bone, 0, 1};
        inverseBinds.insert(inverseBinds.end(), matrix.begin(), matrix.end());
    }
    json["skins"] = {{{"joints", joints}, {"inverseBindMatrices", glb.Floats(inverseBinds, "MAT4", 16)}}};
    json["scenes"] = {{{"nodes", {0, 1, 2}}}};

    std::vector<float> times, turns;
    for (int key = 0; key < 30; ++key) {
        times.push_back(key / 30.0f);
        const float half = 0.05f * std::sin(key * 0.2f);
        turns.insert(turns.end(), {std::sin(half), 0, 0, std::cos(half)});
    }
    const int input = glb.Floats(times, "SCALAR", 1), output = glb.Floats(turns, "VEC4", 4);
    for (const char* clip : {"Idle", "Walk_Slow", "Walk", "Run", "Turn_Left", "Turn_Right", "Talk_1", "Talk_2",
                             "Listen", "Nod", "Shake", "Point", "Sit", "Pick_Up"}) {
        nlohmann::json animation{{"name", clip}, {"samplers", {{{"input", input}, {"output", output}}}}};
        for (int bone = 0; bone < bones; ++bone) {
            animation["channels"].push_back({{"sampler", 0}, {"target", {{"node", bone + 2}, {"path", "rotation"}}}});
        }
        json["animations"].push_back(animation);
    }
    return glb.Build();
}

/// The first character of the cast packed as the content server publishes it, or else the made-up one.
std::string CharacterBundle() {
    const std::vector<std::string> cast = Resources::List("Models/Characters", ".glb");
    const std::string model = cast.empty()
                                  ? MadeUpCharacter()
                                  : Files::Read(*Resources::FindFile(cast.front(), std::vector<std::string>{".glb"}));
    return AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"Character.glb", model}});
}

/// Makes the bundle's character in the scene; then, untimed, takes it away again with the bundle.
void PlaceAndUnload(benchmark::State& state, BenchEngine& engine, const std::shared_ptr<AssetBundle>& bundle) {
    const Ref<SceneObject> actor = Instantiate(bundle->LoadAsset(bundle->GetAllAssetNames().front()));
    benchmark::DoNotOptimize(actor->GetTransform().Position());
    state.PauseTiming();
    actor->DestroyImmediate();
    bundle->Unload(true);
    // Destroyed objects are freed between frames.
    engine.Step();
    state.ResumeTiming();
}

/// One character from the bytes of its bundle to an instance in the scene with its meshes and pictures ready: what the
/// staging of a dialogue waits for before the first frame that shows it.
void LoadCharacter(benchmark::State& state) {
    BenchEngine engine;
    const std::string bytes = CharacterBundle();
    for (auto _ : state) PlaceAndUnload(state, engine, AssetBundle::LoadFromMemory("Character", bytes));
    state.counters["bundle_kB"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(LoadCharacter)->Name("world/load_character")->Unit(benchmark::kMillisecond);

/// The part of that which the main thread does when the content cache has read the bundle on a worker.
void LoadCharacterOnTheMainThread(benchmark::State& state) {
    BenchEngine engine;
    const std::string bytes = CharacterBundle();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<AssetBundle> read = AssetBundle::Read("Character", bytes);
        state.ResumeTiming();
        PlaceAndUnload(state, engine, AssetBundle::Adopt(std::move(read)));
    }
}
// A fixed count: the timed part is short beside the read that each iteration pauses for.
BENCHMARK(LoadCharacterOnTheMainThread)
    ->Name("world/load_character_main_thread")
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
