// Bakes the navigation meshes of scenes into a folder of shipped bakes, so that the application loads them instead of
// baking on the frame that opens the scene: praxim-bake FOLDER SCENE...
// A bake is named after the hash of what it was baked from, so that a scene that changed finds no bake of its own and
// is baked again where it is opened; the build runs this whenever the set's files change, and removes the bakes that
// no scene names any more.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/Modules.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;
using namespace Praxim;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: praxim-bake FOLDER SCENE...\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        const Files::TemporaryFolder data;
        Engine engine({.dataFolder = data.Path(), .resourceFolders = {Files::InstallFolder() / "resources"}});
        RegisterEngineModules(engine);
        engine.Start();

        std::set<std::string> named;
        for (int argument = 2; argument < argc; ++argument) {
            const std::string scene = argv[argument];
            Scenes::Load(scene);
            const uint64_t hash = NavMesh::Current().ContentHash();
            if (hash == 0) throw InvalidOperationException(fmt::format("{} has no floor to walk on.", scene));
            const std::string name = NavMesh::BakeFileName(hash);
            named.insert(name);
            // Baked now, it was kept in the data folder; otherwise the shipped one is sound and stays.
            const fs::path baked = data.Path() / "navigation" / name;
            if (fs::exists(baked)) {
                fs::create_directories(folder);
                fs::copy_file(baked, folder / name, fs::copy_options::overwrite_existing);
                fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                   fs::perms::others_read);
                fmt::print("Baked {} for {}\n", name, scene);
            }
        }
        engine.Quit();

        if (fs::exists(folder)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                if (entry.path().extension() == ".navmesh" && !named.contains(entry.path().filename().string())) {
                    fs::remove(entry.path());
                    fmt::print("Removed {}, which no scene bakes any more\n", entry.path().filename().string());
                }
            }
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "praxim-bake: %s\n", error.what());
        return 1;
    }
}
