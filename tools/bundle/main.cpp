// Packs a character model and the files it names beside itself into an actor bundle, as the content server
// publishes it: praxim-bundle OUT.bundle MODEL.glb

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/model/AssetBundle.h"
#include "engine/model/ModelData.h"
#include "engine/platform/Files.h"

namespace {

namespace fs = std::filesystem;
using namespace Praxim;

/// The relative paths of the pictures and buffers that a glTF binary names beside itself.
std::vector<std::string> FilesNamedBy(const std::string& glb) {
    uint32_t length = 0;
    if (glb.size() < 20) return {};
    std::memcpy(&length, glb.data() + 12, 4);
    const nlohmann::json json = nlohmann::json::parse(glb.substr(20, length), nullptr, false);
    std::vector<std::string> names;
    for (const char* list : {"images", "buffers"}) {
        if (!json.is_object() || !json.contains(list) || !json[list].is_array()) continue;
        for (const auto& entry : json[list]) {
            if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
            const std::string uri = entry["uri"];
            if (!uri.starts_with("data:")) names.push_back(uri);
        }
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: praxim-bundle OUT.bundle MODEL.glb\n");
        return 2;
    }
    try {
        const fs::path out = argv[1], model = argv[2];
        const std::string glb = Files::Read(model);
        std::vector<std::pair<std::string, std::string>> assets{{model.filename().string(), glb}};
        const auto beside = [&](std::string_view path) { return Files::TryRead(model.parent_path() / path); };
        for (const std::string& name : FilesNamedBy(glb)) {
            std::optional<std::string> bytes = beside(name);
            if (!bytes) throw std::runtime_error(model.string() + " names " + name + ", which is missing");
            assets.emplace_back(name, *std::move(bytes));
        }
        // What the application would refuse is refused here, where it can still be mended.
        GltfReader::Read(model.filename().string(), glb, Detached(beside));
        fs::create_directories(out.parent_path());
        Files::Write(out, AssetBundle::Pack(assets));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "praxim-bundle: %s\n", error.what());
        return 1;
    }
    return 0;
}
