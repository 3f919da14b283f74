#include "engine/scene/Engine.h"

#include <atomic>

#include <fmt/format.h>
#include <malloc.h>

#include "engine/core/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"
#include "engine/scene/Background.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

constinit Engine* current = nullptr;

/// What the shared random numbers start from on a fake clock, so that a test draws the same ones every run.
constexpr uint32_t FakeClockSeed = 1;

/// By index and over copies, since a hook may add others.
template <class Hook, class... Args>
void RunHooks(const std::vector<Hook>& hooks, Args&&... args) {
    for (size_t index = 0; index < hooks.size(); ++index) {
        const Hook hook = hooks[index];
        Guarded([&] { hook(args...); });
    }
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options(std::move(options)),
      mailbox(std::make_shared<Mailbox>()),
      world(std::make_unique<World>(*this)),
      patience(Time::FrameSeconds) {
    if (current) throw InvalidOperationException("There is an engine already.");
    current = this;
    // Blocks of a megabyte and more (decoded pictures, pixels on their way to the driver) are the system's again as
    // soon as they are freed. Left to itself, the allocator raises that threshold to the largest block freed so far,
    // and then keeps tens of megabytes of pictures that were shown once. A buffer that every frame fills, such as the
    // window's pixels read back, is kept by whatever fills it rather than allocated anew, so that no frame maps and
    // faults in its own; the free room at the top of the heap is kept for the next frame.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    // Every thread that allocates would otherwise get a heap of its own, up to eight for each core, and each keeps
    // what it once held: the driver's, the loaders' and the decoders' threads share one besides the main thread's.
    mallopt(M_ARENA_MAX, 2);
    if (this->options.fakeClock) State<Random>().Seed(FakeClockSeed);
}

Engine::~Engine() {
    quitting = true;
    mailbox->Close();
    world->Clear();
    while (!stateOrder.empty()) {
        const StateEntry entry = stateOrder.back();
        stateOrder.pop_back();
        // The state can still be reached while its members end.
        entry.destroy(states[entry.slot]);
        states[entry.slot] = nullptr;
        world->Clear();
    }
    // What the states kept as they ended, too.
    Files::FinishWrites();
    Culture::SetCurrent(Culture::Invariant());
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw InvalidOperationException("No engine is running.");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

size_t Engine::NewStateSlot() {
    static constinit std::atomic<size_t> count = 0;
    return count++;
}

void Engine::AddState(size_t slot, void* state, void (*destroy)(void*)) {
    if (slot >= states.size()) states.resize(slot + 1);
    states[slot] = state;
    stateOrder.push_back({slot, destroy});
}

void Engine::On(FramePhase phase, Action hook) {
    phaseHooks.at(static_cast<size_t>(phase)).push_back(std::move(hook));
}

void Engine::BeforeFirstScene(Action hook) {
    beforeFirstScene.push_back(std::move(hook));
}

void Engine::AfterFirstScene(Action hook) {
    afterFirstScene.push_back(std::move(hook));
}

void Engine::OnSceneLoaded(ActionOf<Scene&> hook) {
    sceneLoadedHooks.push_back(std::move(hook));
}

void Engine::OnSceneUnloaded(ActionOf<Scene&> hook) {
    sceneUnloadedHooks.push_back(std::move(hook));
}

void Engine::OnPause(ActionOf<bool> hook) {
    pauseHooks.push_back(std::move(hook));
}

void Engine::OnQuit(Action hook) {
    quitHooks.push_back(std::move(hook));
}

void Engine::Start(const std::string& firstScene) {
    if (const fs::path& folder = options.dataFolder; !folder.empty()) {
        if (const std::optional<std::string> why = Files::WhyNotWritable(folder))
            Logger::Warning(fmt::format("Nothing of this run can be kept: the data folder {} cannot be written: {}",
                                        folder.string(), *why));
    }
    RunHooks(beforeFirstScene);
    if (firstScene.empty()) {
        AnnounceLoaded(Scenes::Active());
    } else {
        Scenes::Load(firstScene);
    }
    RunHooks(afterFirstScene);
}

void Engine::Step(double seconds) {
    if (std::exchange(stepping, true)) throw InvalidOperationException("A frame cannot be run from inside a frame.");
    const auto started = std::chrono::steady_clock::now();
    world->RunFrame(seconds);
    lastFrameDuration = std::chrono::steady_clock::now() - started;
    stepping = false;
}

void Engine::StepFakeClock() {
    // A test that shortens the patience lets the clock run ahead of jobs as well.
    const bool settles = patience >= std::chrono::duration<double>(Time::FrameSeconds);
    mailbox->AwaitWork(patience, settles ? Mailbox::SettlingTime : std::chrono::duration<double>::zero());
    Step(Time::FrameSeconds);
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) == value) return;
    world->Pause(value);
    RunHooks(pauseHooks, value);
    // A paused application may be ended without a word, so what it keeps is on disk before it goes on.
    if (value) Files::FinishWrites();
}

void Engine::Quit() {
    if (std::exchange(quitting, true)) return;
    world->Quit();
    RunHooks(quitHooks);
    Files::FinishWrites();
}

void Engine::Run(FramePhase phase) {
    std::vector<Action>& hooks = phaseHooks.at(static_cast<size_t>(phase));
    std::erase_if(hooks, std::logical_not<>());
    RunHooks(hooks);
}

void Engine::AnnounceLoaded(Scene& scene) {
    RunHooks(sceneLoadedHooks, scene);
}

void Engine::AnnounceUnloaded(Scene& scene) {
    RunHooks(sceneUnloadedHooks, scene);
}

}  // namespace Praxim
