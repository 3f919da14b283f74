/*
 * Opens the window, builds the engine from the command line, registers the application and runs
 * the main loop, turning a standard exception into a failure exit code.
 */
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/scene/Engine.h"

int main(int argc, char** argv) {
    using namespace Praxim;
    try {
        // The window opens while the engine is made.
        WindowOpening window({.Title = "Praxim"});
        // Declared after the window, so it is destroyed before it.
        Engine engine(ApplicationOptions({argv + 1, argv + argc}));
        RegisterApplication(engine);
        // Kept in a local because the main loop is handed a pointer into it.
        const std::string firstScene = FirstScene();
        RunMainLoop(engine, window, firstScene.c_str());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "praxim: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
