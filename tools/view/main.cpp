// Opens one scene in a real window, as the application's main loop runs it, for a developer to try by hand or a script
// to drive with the window system's own input. In a scene with a 3D world, the camera on the screen becomes a free one:
// drag to turn about what the scene shows, and turn the wheel to come nearer. When it ends, it says how many frames it
// drew and what was on the screen.
#include <cstdlib>

#include <fmt/format.h>

#include "app/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "engine/world/VirtualCamera.h"
#include "framework/player/control/PlayerControl.h"
#include "tools/drive/Sight.h"
#include "tools/drive/program/Samples.h"
#include "tools/view/OrbitCamera.h"

namespace Praxim {
namespace {

/// Gives a scene with a 3D world a free camera on the screen, and a sun if it has none.
void FreeTheCamera() {
    // A scenario's own player keeps its camera, so that it can be walked by hand.
    if (!Scenes::FindComponents<PlayerControl>().empty()) return;
    const auto renderers = Scenes::FindComponents<WorldRenderer>();
    if (renderers.empty()) return;
    Bounds shown = renderers.front()->WorldBounds();
    for (const Ref<WorldRenderer>& renderer : renderers) shown.Encapsulate(renderer->WorldBounds());

    Ref<Camera> camera = Camera::Main();
    for (const Ref<Camera>& each : Camera::AllCameras()) {
        if (!camera && !each->TargetTexture()) camera = each;
    }
    if (!camera) {
        camera = SceneObject::Create("Free camera")->AddComponent<Camera>();
        camera->Object().SetTag("MainCamera");
        camera->GetTransform().SetPosition(shown.Center +
                                           Vector3(0, shown.Extents.y + 1, -2 * glm::length(shown.Extents) - 2));
    }
    if (const auto brain = camera->GetComponent<VirtualCameraBrain>()) brain->SetEnabled(false);
    camera->Object().AddComponent<OrbitCamera>()->LookAt(shown.Center);
    if (!Light::Sun())
        SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform().SetRotation(FromEuler({50, -30, 0}));
}

}  // namespace
}  // namespace Praxim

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
        EngineOptions options = ApplicationOptions({argv + 2, argv + argc});
        options.dataFolder = dataFolder.Path();
        options.resourceFolders.push_back(Files::InstallFolder() / "test-resources");
        Engine engine(std::move(options));
        RegisterApplication(engine);
        RegisterSamples();
        RegisterTypes<OrbitCamera>();
        engine.AfterFirstScene(&FreeTheCamera);
        const MainLoopSummary summary = RunMainLoop(engine, {.Title = "Praxim: " + scene}, scene.c_str());
        fmt::print("{}Drew {} of {} frames, the last {:.1f} s before the end.\n", Sight::Dump(), summary.Drawn,
                   summary.Frames, summary.SecondsAtRest);
        if (const Ref<Camera> camera = Camera::Main(); camera && camera->GetComponent<OrbitCamera>()) {
            const Vector3 at = camera->GetTransform().Position();
            fmt::print("The free camera ended at {:.2f} {:.2f} {:.2f}.\n", at.x, at.y, at.z);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "praxim-view: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
