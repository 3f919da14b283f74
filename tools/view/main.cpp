// Opens one scene in a real window, as the application's main loop runs it, for a developer to try by hand or a script
// to drive with the window system's own input. When it ends, it says how many frames it drew and what was on the
// screen.
#include <cstdlib>

#include <fmt/format.h>

#include "app/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"
#include "tools/drive/Sight.h"
#include "tools/drive/program/Samples.h"

int main(int argc, char** argv) {
    using namespace Praxim;
    if (argc < 2) {
        fmt::print(stderr,
                   "Usage: praxim-view SCENE [launch arguments]\n"
                   "  Shows a scene of resources/ or tests/resources/ in a window, with an empty data folder.\n");
        return 2;
    }
    try {
        const std::string scene = argv[1];
        const Files::TemporaryFolder dataFolder;
        Window window({.Title = "Praxim: " + scene});
        EngineOptions options = ApplicationOptions({argv + 2, argv + argc});
        options.dataFolder = dataFolder.Path();
        options.resourceFolders.push_back(Files::InstallFolder() / "test-resources");
        Engine engine(std::move(options));
        RegisterApplication(engine);
        RegisterSamples();
        const MainLoopSummary summary = RunMainLoop(engine, window, scene.c_str());
        fmt::print("{}Drew {} of {} frames, the last {:.1f} s before the end.\n", Sight::Dump(), summary.Drawn,
                   summary.Frames, summary.SecondsAtRest);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "praxim-view: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
