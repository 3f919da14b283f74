#include "tests/support/EngineTest.h"

#include <cmath>

namespace Praxim {

EngineTest::~EngineTest() = default;

void EngineTest::Restart() {
    engine->Quit();
    Boot();
}

void EngineTest::Boot() {
    engine.reset();
    const std::filesystem::path installed = Files::InstallFolder();
    engine = std::make_unique<Engine>(EngineOptions{
        .dataFolder = dataFolder.Path(),
        .resourceFolders = {resourceFolder.Path(), installed / "test-resources", installed / "resources"},
        .arguments = arguments,
        .scenes = scenes,
        .fakeClock = true,
        .developerBuild = developerBuild,
    });
    registration(*engine);
    engine->Start(firstScene);
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine->StepFakeClock();
}

void EngineTest::StepSeconds(double seconds) {
    Step(static_cast<int>(std::ceil(seconds / Time::FrameSeconds - 1e-6)));
}

bool EngineTest::StepUntil(FunctionRef<bool()> condition, double seconds) {
    const double limit = Time::UnscaledNow() + seconds;
    while (!condition()) {
        if (Time::UnscaledNow() >= limit) return false;
        Step();
    }
    return true;
}

void EngineTest::WriteResource(std::string_view name, std::string_view content) {
    Files::Write(resourceFolder.Path() / name, content);
}

}  // namespace Praxim
