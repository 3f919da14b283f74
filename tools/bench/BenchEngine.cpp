/*
 * Sets up an engine for benchmarks to step by hand, builds a styled canvas as markup, and reads
 * memory figures from the process's status text.
 */
#include "tools/bench/BenchEngine.h"

#include <string>

#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Praxim {

BenchEngine::BenchEngine(void (*registration)(Engine&))
    : engine({.dataFolder = dataFolder.Path(),
              .resourceFolders = {Files::InstallFolder() / "bench-resources", Files::InstallFolder() / "resources"},
              .fakeClock = true}) {
    // Registration comes before the start, so the engine starts with the caller's modules already
    // in place.
    registration(engine);
    engine.Start();
}

void BenchEngine::Step() {
    engine.Step(Time::FrameSeconds);
}

Ref<SceneObject> BenchEngine::CreateStyledCanvas(std::string_view objects) {
    return Markup::Create(R"(
<Object id="canvas" name="Canvas" class="page">
  <Canvas/>
  <CanvasScaler/>
  <Image/>
  <StreamingAssetsCssSource streamingAssetsFileName="Styles/Default.css"/>
  <Dadidede baseSource="@canvas:StreamingAssetsCssSource"/>)" +
                          std::string(objects) + "</Object>");
}

double StatusMebibytes(std::string_view name) {
    const std::string status = Files::Read("/proc/self/status");
    const size_t at = status.find(name);
    // The extra 1 skips the colon, and stod skips blanks and stops at the unit: "VmRSS:  204800
    // kB" gives 204800 / 1024 = 200. A missing name gives 0.
    return at == std::string::npos ? 0 : std::stod(status.substr(at + name.size() + 1)) / 1024;
}

}  // namespace Praxim
