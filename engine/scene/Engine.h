#pragma once

#include <array>
#include <chrono>
#include <concepts>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace Praxim {

class Mailbox;
class Scene;
class World;

struct EngineOptions {
    /// The persistent folder.
    std::filesystem::path dataFolder;
    /// Where packaged resources are looked for, in this order.
    std::vector<std::filesystem::path> resourceFolders;
    /// The launch arguments, without the program's name.
    std::vector<std::string> arguments;
    /// The scenes that can be loaded by index.
    std::vector<std::string> scenes;
    /// Whether the calendar follows the frames, as in tests, instead of the system. The shared `Random` then starts
    /// from a fixed seed, so that a run draws the same numbers every time.
    bool fakeClock = false;
    /// Whether this is a build for those who make the application, which opens what a learner's build keeps shut,
    /// such as the authoring tool's link. A build without assertions (`NDEBUG`), as the release one, is a learner's.
#ifdef NDEBUG
    bool developerBuild = false;
#else
    bool developerBuild = true;
#endif
};

/// Where an engine module can do its work in a frame. In order, with the components' callbacks:
enum class FramePhase {
    Devices,     ///< After posted actions.
    Input,       ///< Before the fixed steps.
    Physics,     ///< In each fixed step, after `OnFixedUpdate`.
    Navigation,  ///< After `OnUpdate` and the routines: agents move along their paths.
    Animation,   ///< After the navigation: tweens, animators and their inverse kinematics.
    Layout,      ///< After `OnLateUpdate`.
    Draw,        ///< After the layout.
    EndOfFrame,  ///< Before the routines that wait for it, and destruction.
};

/// One run of the application: the scenes, the clock and every service's state. There is one at a time, and all of it
/// belongs to the main thread.
class Engine : public Trackable {
public:
    explicit Engine(EngineOptions options);
    /// Destroys every object and then every state, without the quit callbacks: call `Quit` for those. Returns once
    /// every file written in the background is on disk.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Throws `InvalidOperationException` when there is none.
    static Engine& Current();
    static bool Exists();

    const EngineOptions& Options() const { return options; }
    const std::shared_ptr<Mailbox>& GetMailbox() const { return mailbox; }
    World& GetWorld() const { return *world; }

    /// The run's one `T`, made on first use, from the engine if it takes one. It stands in for static variables, so
    /// that every test and every restart begins clean. States end after the scenes, the last made first.
    template <class T>
    T& State() {
        static const size_t slot = NewStateSlot();
        if (void* existing = FindState(slot)) return *static_cast<T*>(existing);
        T* made = nullptr;
        if constexpr (std::constructible_from<T, Engine&>) {
            made = new T(*this);
        } else {
            made = new T();
        }
        AddState(slot, made, [](void* state) { std::default_delete<T>{}(static_cast<T*>(state)); });
        return *made;
    }

    // Hooks run in the order added; what one throws is logged.
    void On(FramePhase phase, Action hook);
    void BeforeFirstScene(Action hook);
    void AfterFirstScene(Action hook);
    /// After the scene's components have been created and enabled, and before their first frame.
    void OnSceneLoaded(ActionOf<Scene&> hook);
    /// After an unloaded scene's objects have been destroyed, while the scene itself still exists.
    void OnSceneUnloaded(ActionOf<Scene&> hook);
    /// After the components' `OnPause`.
    void OnPause(ActionOf<bool> hook);
    /// After the components' `OnQuit`.
    void OnQuit(Action hook);

    /// Runs the start-up hooks around the loading of the first scene; with no name, around an empty one.
    void Start(const std::string& firstScene = {});

    /// Runs one frame, that many real seconds after the last.
    void Step(double seconds);
    /// Runs one frame of a fake clock. While other threads have work pending, it first waits for them: for jobs, such
    /// as requests, up to the mailbox's settling time, so that what a test sees does not hang on how busy the machine
    /// is; and then up to the patience, so that time-outs do not race ahead of a real server.
    void StepFakeClock();
    /// At first a frame's length. A test of a time-out shortens it, and the clock then runs ahead of jobs too.
    void SetFakeClockPatience(std::chrono::duration<double> perFrame) { patience = perFrame; }
    /// How long the last frame's work took, in real time, without any waiting for other threads.
    std::chrono::duration<double> LastFrameDuration() const { return lastFrameDuration; }

    bool IsPaused() const { return paused; }
    /// A pause returns once every file written in the background is on disk.
    void SetPaused(bool value);

    /// Asks whoever runs the frames to stop.
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    /// Makes the quit callbacks, once, and then waits until every file written in the background is on disk.
    void Quit();
    /// True from the quit callbacks, or from the start of the engine's destruction.
    bool IsQuitting() const { return quitting; }

private:
    friend class World;

    struct StateEntry {
        size_t slot;
        void (*destroy)(void*);
    };

    static size_t NewStateSlot();
    void* FindState(size_t slot) const { return slot < states.size() ? states[slot] : nullptr; }
    void AddState(size_t slot, void* state, void (*destroy)(void*));
    void Run(FramePhase phase);
    void AnnounceLoaded(Scene& scene);
    void AnnounceUnloaded(Scene& scene);

    EngineOptions options;
    std::shared_ptr<Mailbox> mailbox;
    std::unique_ptr<World> world;
    std::vector<void*> states;
    std::vector<StateEntry> stateOrder;

    std::array<std::vector<Action>, static_cast<size_t>(FramePhase::EndOfFrame) + 1> phaseHooks;
    std::vector<Action> beforeFirstScene, afterFirstScene, quitHooks;
    std::vector<ActionOf<Scene&>> sceneLoadedHooks, sceneUnloadedHooks;
    std::vector<ActionOf<bool>> pauseHooks;

    std::chrono::duration<double> patience;
    std::chrono::duration<double> lastFrameDuration{};
    bool stepping = false;
    bool paused = false;
    bool quitRequested = false;
    bool quitting = false;
};

}  // namespace Praxim
