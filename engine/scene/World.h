#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"

namespace Praxim {

class Engine;

struct Clock {
    int64_t frame = 0;
    double now = 0, unscaledNow = 0;
    /// Scaled time since the last scene that replaced the others was loaded, counted from 0 there rather than taken
    /// as a difference of `now`, so that a scene sees the same times however long the run went on before it.
    double sinceSceneLoad = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    /// Scaled time that the fixed steps have not yet used up.
    double fixedDebt = 0;
    /// Fixed steps run since the start: the one running ends at this many times their length.
    int64_t fixedSteps = 0;
    bool inFixedStep = false;
    std::chrono::system_clock::time_point startedAt = std::chrono::system_clock::now();
};

/// The inside of the scene model: it owns every object, calls the components' loops and frees what was destroyed.
/// Only this folder uses it.
class World {
public:
    explicit World(Engine& engine);
    ~World();

    static World& Current();

    void RunFrame(double seconds);
    /// Calls the created components of every active object.
    void Pause(bool paused);
    void Quit();
    /// Destroys and frees every object.
    void Clear();

    Ref<Scene> Load(std::string_view name, LoadMode mode);
    void Unload(Scene& scene);
    void AnnounceLoaded(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes; }
    std::vector<Ref<SceneObject>> Roots() const;

    /// Makes the callbacks that have become due for components whose objects were switched or moved.
    static void Reconcile(std::vector<Component*>& components);
    /// Puts a component that was just enabled into the loops.
    void Enlist(Component& component);
    void DestroyAtEndOfFrame(SceneElement& element);
    void DestroyLater(SceneElement& element, float seconds);
    /// Keeps a destroyed element's memory until the frame is over.
    void Bury(std::unique_ptr<SceneElement> element);

    int64_t NewInstanceId() { return ++lastInstanceId; }
    uint64_t NewRevision() { return ++revision; }
    uint64_t Revision() const { return revision; }

    Clock clock;
    RoutineRunner routines{clock};
    Scene kept{"Kept across loads"};
    std::vector<std::unique_ptr<SceneObject>> dormant;
    size_t objectCount = 0;

private:
    struct Loop {
        Component::Loop flag;
        void (Component::*callback)();
        std::vector<Component*> components;
        bool sorted = true;
    };

    struct TimedDestruction {
        Ref<SceneElement> element;
        double due;
    };

    static void SortByExecutionOrder(std::vector<Component*>& components);
    void AdvanceClock(double seconds);
    void RunFixedSteps();
    void StartComponents();
    void Run(Loop& loop);
    void Prune(Loop& loop);
    void DestroyDoomed();
    void FreeBuried();
    void NotifyAll(FunctionRef<void(Component&)> callback);

    Engine& engine;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Component*> starting;
    Loop fixed{Component::FixedLoop, &Component::OnFixedUpdate};
    Loop update{Component::UpdateLoop, &Component::OnUpdate};
    Loop late{Component::LateLoop, &Component::OnLateUpdate};
    std::vector<Ref<SceneElement>> doomed;
    std::vector<TimedDestruction> timed;
    std::vector<std::unique_ptr<SceneElement>> buried;
    int64_t lastInstanceId = 0;
    uint64_t revision = 1;
};

}  // namespace Praxim
