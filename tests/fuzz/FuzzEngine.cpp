/*
 * Builds the shared engine once and listens to its log, turning a logged exception or failed
 * assertion into an abort.
 */
#include "tests/fuzz/FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

void AbortOnSwallowedFault(const LogEntry& entry) {
    if (entry.kind != LogKind::Exception && entry.kind != LogKind::Assertion) return;
    std::fprintf(stderr, "The engine caught: %s\n", entry.text.c_str());
    std::abort();
}

}  // namespace

Engine& BootFuzzEngine(void (*registration)(Engine&)) {
    // Constructed before the engine and so destroyed after it, which keeps the folder there while
    // the engine shuts down.
    static Files::TemporaryFolder dataFolder;
    Logger::SetEcho(false);
    // Added before registration and start, so faults logged there abort too.
    Logger::AddListener(&AbortOnSwallowedFault);
    const std::filesystem::path installed = Files::InstallFolder();
    static auto engine = std::make_unique<Engine>(EngineOptions{
        .dataFolder = dataFolder.Path(),
        .resourceFolders = {installed / "resources"},
        .fakeClock = true,
    });
    registration(*engine);
    engine->Start();
    return *engine;
}

}  // namespace Praxim
