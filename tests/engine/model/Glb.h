/*
 * Builds small binary glTF files in memory out of a JSON description and a block of bytes that
 * grow side by side. A list of values goes through Accessor or View, which append its bytes and
 * return the index by which later JSON refers to them, so data has to be added before it is named.
 * Build wraps both in the file's chunks and works on copies, so a caller can go on changing the
 * model and build it again. Character makes one model whose fixed order of nodes, meshes,
 * materials and accessors matters, because tests reach into it by index.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PictureFiles.h"

namespace Praxim {

/// Writes small glTF binaries by hand, so that a test can make a model and then break it in one place.
struct Glb {
    nlohmann::json json{{"asset", {{"version", "2.0"}}}};
    std::string bin;

    // Returns the index of the new view. The padding comes before the offset is taken, so each
    // view starts on a multiple of 4: after a view of 6 bytes the next one begins at 8, and the
    // two zero bytes between them belong to neither.
    template <class T>
    int View(const std::vector<T>& values) {
        while (bin.size() % 4) bin.push_back('\0');
        const size_t offset = bin.size();
        bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        json["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        return static_cast<int>(json["bufferViews"].size()) - 1;
    }

    // The count is in elements, not in single numbers: 9 floats of 3 components make 3 vertices,
    // and the division drops a remainder. The type and the number of components have to agree,
    // which is not checked here.
    template <class T>
    int Accessor(const std::vector<T>& values, int componentType, const char* type, int components) {
        const int view = View(values);
        json["accessors"].push_back({{"bufferView", view},
                                     {"componentType", componentType},
                                     {"count", values.size() / components},
                                     {"type", type}});
        return static_cast<int>(json["accessors"].size()) - 1;
    }
    int Floats(const std::vector<float>& values, const char* type, int components) {
        return Accessor(values, 5126, type, components);
    }

    /// The attributes of a part of a mesh whose vertices follow up to four bones.
    nlohmann::json SkinnedAttributes(const std::vector<float>& positions, const std::vector<float>& normals,
                                     const std::vector<float>& uv, const std::vector<uint8_t>& joints,
                                     const std::vector<float>& weights) {
        // A braced list is evaluated from left to right, so in an empty model the positions become
        // accessor 0 and the weights accessor 4.
        return {{"POSITION", Floats(positions, "VEC3", 3)},
                {"NORMAL", Floats(normals, "VEC3", 3)},
                {"TEXCOORD_0", Floats(uv, "VEC2", 2)},
                {"JOINTS_0", Accessor(joints, 5121, "VEC4", 4)},
                {"WEIGHTS_0", Floats(weights, "VEC4", 4)}};
    }

    std::string Build() const {
        nlohmann::json description = json;
        std::string data = bin;
        while (data.size() % 4) data.push_back('\0');
        // With bytes to store, this replaces whatever the JSON held as its buffers. With none, an
        // entry that a test wrote itself reaches the file unchanged.
        if (!data.empty()) description["buffers"] = {{{"byteLength", data.size()}}};
        // Padded with spaces, which JSON ignores, where the binary data is padded with zeros.
        std::string text = description.dump();
        while (text.size() % 4) text.push_back(' ');
        std::string file;
        // Copies the number as it lies in memory. The format is little-endian, so this holds on
        // little-endian machines.
        const auto word = [&](uint32_t value) { file.append(reinterpret_cast<const char*>(&value), 4); };
        word(0x46546C67);
        word(2);
        // The length covers the whole file: 100 bytes of text and 40 of data give 12 + 8 + 100 + 8
        // + 40 = 168. Both paddings must be done by now.
        word(static_cast<uint32_t>(12 + 8 + text.size() + (data.empty() ? 0 : 8 + data.size())));
        word(static_cast<uint32_t>(text.size()));
        word(0x4E4F534A);
        file += text;
        if (!data.empty()) {
            word(static_cast<uint32_t>(data.size()));
            word(0x004E4942);
            file += data;
        }
        return file;
    }

    /// A character in miniature: a skinned body of two parts with a blend shape, two bones, a prop with indices, three
    /// materials, an embedded picture and a clip that turns a bone and moves the blend shape.
    static Glb Character() {
        Glb glb;
        auto& j = glb.json;
        const std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0};
        const std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1};
        const std::vector<float> uv{0, 0, 1, 0, 0, 1};
        const std::vector<uint8_t> joints{0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
        // One row per vertex. The third row adds up to 2 on purpose, so that a reader has
        // something to scale down.
        const std::vector<float> weights{0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
        const std::vector<float> blink{0, 0.1f, 0, 0, 0.1f, 0, 0, 0.1f, 0};
        nlohmann::json primitive{{"attributes", glb.SkinnedAttributes(positions, normals, uv, joints, weights)},
                                 {"targets", {{{"POSITION", glb.Floats(blink, "VEC3", 3)}}}},
                                 {"material", 0}};
        // Both parts name the same accessors and differ only in their material, so the data is
        // stored once and used twice.
        nlohmann::json second = primitive;
        second["material"] = 1;
        j["meshes"].push_back(
            {{"name", "Body"}, {"primitives", {primitive, second}}, {"extras", {{"targetNames", {"Blink_Left"}}}}});
        const std::vector<float> box{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        const std::vector<uint16_t> indices{0, 1, 2, 2, 3, 0};
        j["meshes"].push_back({{"name", "Box"},
                               {"primitives",
                                {{{"attributes", {{"POSITION", glb.Floats(box, "VEC3", 3)}}},
                                  {"indices", glb.Accessor(indices, 5123, "SCALAR", 1)},
                                  {"material", 2}}}}});

        Bitmap pixels(2, 2, Color32(200, 100, 50));
        const std::string png = PictureFiles::EncodePng(pixels);
        j["images"].push_back({{"name", "Skin"},
                               {"mimeType", "image/png"},
                               {"bufferView", glb.View(std::vector<char>(png.begin(), png.end()))}});
        j["textures"].push_back({{"source", 0}});
        j["materials"].push_back(
            {{"name", "SkinMaterial"},
             {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 0.25, 1}}, {"baseColorTexture", {{"index", 0}}}}}});
        j["materials"].push_back({{"name", "Glass"}, {"alphaMode", "BLEND"}});
        j["materials"].push_back({{"name", "Sign"},
                                  {"emissiveFactor", {1, 1, 0}},
                                  {"extensions", {{"KHR_materials_unlit", nlohmann::json::object()}}}});

        std::vector<float> inverseBinds;
        // The matrices are stored column by column, which puts the translation in the last row of
        // four. The order follows the skin's joints: the identity for node 1, then a move down by
        // 1 for node 2.
        for (const float lift : {0.0f, -1.0f}) {
            const std::vector<float> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, lift, 0, 1};
            inverseBinds.insert(inverseBinds.end(), matrix.begin(), matrix.end());
        }
        j["skins"].push_back({{"joints", {1, 2}}, {"inverseBindMatrices", glb.Floats(inverseBinds, "MAT4", 16)}});
        // Children, skin, scene and animation refer to these nodes by position. Spine is missing
        // from the scene's roots because it is a child of Hips, and a node may have one parent
        // only.
        j["nodes"] = {{{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
                      {{"name", "Hips"}, {"translation", {0, 1, 0}}, {"children", {2}}},
                      {{"name", "Spine"}, {"translation", {0, 0.5, 0}}},
                      {{"name", "Prop"}, {"mesh", 1}, {"scale", {2, 2, 2}}}};
        j["scenes"] = {{{"nodes", {0, 1, 3}}}};
        j["scene"] = 0;

        const int times = glb.Floats({0, 1}, "SCALAR", 1);
        // Two rotations as x, y, z, w: no turn at time 0 and a quarter turn about Y at time 1.
        const int turns = glb.Floats({0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f}, "VEC4", 4);
        const int blinks = glb.Floats({0, 1}, "SCALAR", 1);
        j["animations"].push_back({{"name", "Wave"},
                                   {"samplers",
                                    {{{"input", times}, {"output", turns}},
                                     {{"input", times}, {"output", blinks}, {"interpolation", "STEP"}}}},
                                   {"channels",
                                    {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}},
                                     {{"sampler", 1}, {"target", {{"node", 0}, {"path", "weights"}}}}}}});
        return glb;
    }
};

}  // namespace Praxim
