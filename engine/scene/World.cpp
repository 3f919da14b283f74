/*
 * Drives a frame from the clock to the freeing of destroyed objects, and loads and unloads scenes.
 * Components enter through `Enlist`, get their first callback from `StartComponents` and are then
 * called by `Run` in each loop they are listed in. Destruction has two stages: `DestroyDoomed`
 * destroys what was asked for, and `FreeBuried` releases the memory once the loops have dropped
 * their raw pointers. Callbacks may change nearly any list here, so lists are copied, swapped out
 * or walked by index.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/markup/Markup.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

/// A long stall is not caught up with: motions would jump.
constexpr double LongestScaledFrame = 1.0 / 3;

void DestroyAll(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        // Destroying an earlier object may already have taken this one with it.
        if (object) object->DestroyImmediate();
    }
}

}  // namespace

World::World(Engine& engine) : engine(engine) {
    // `Unload` never removes the last scene, so there is one from here on.
    scenes.push_back(std::make_unique<Scene>("Untitled"));
}

World::~World() = default;

World& World::Current() {
    return Engine::Current().GetWorld();
}

void World::RunFrame(double seconds) {
    AdvanceClock(seconds);
    engine.GetMailbox()->Deliver();
    engine.Run(FramePhase::Devices);
    engine.Run(FramePhase::Input);
    RunFixedSteps();
    Run(update);
    routines.Resume(RoutineRunner::Moment::Update);
    engine.Run(FramePhase::Navigation);
    engine.Run(FramePhase::Animation);
    Run(late);
    // Starts what the late updates enabled, so that it has had its first callback before layout
    // and drawing.
    StartComponents();
    engine.Run(FramePhase::Layout);
    engine.Run(FramePhase::Draw);
    engine.Run(FramePhase::EndOfFrame);
    routines.Resume(RoutineRunner::Moment::EndOfFrame);
    DestroyDoomed();
    FreeBuried();
}

void World::AdvanceClock(double seconds) {
    seconds = std::max(0.0, seconds);
    // Only scaled time is capped. A stall of 2 s at scale 1 gives an unscaled delta of 2 but a
    // delta of 1/3, and so about 16 fixed steps rather than 100.
    const double scaled = std::min(seconds, LongestScaledFrame) * clock.scale;
    ++clock.frame;
    clock.unscaledDelta = static_cast<float>(seconds);
    clock.unscaledNow += seconds;
    clock.delta = static_cast<float>(scaled);
    clock.now += scaled;
    clock.sinceSceneLoad += scaled;
    clock.fixedDebt += scaled;
}

void World::RunFixedSteps() {
    // Comes before the flag is set, so that first callbacks made here see the frame's time and not
    // a step's.
    StartComponents();
    clock.inFixedStep = true;
    // The remainder carries over: a debt of 0.05 runs two steps and leaves 0.01 for the next
    // frame.
    for (; clock.fixedDebt >= Time::FixedDeltaTime; clock.fixedDebt -= Time::FixedDeltaTime) {
        ++clock.fixedSteps;
        Run(fixed);
        engine.Run(FramePhase::Physics);
    }
    clock.inFixedStep = false;
}

void World::SortByExecutionOrder(std::vector<Component*>& components) {
    const auto order = [](const Component* component) { return component->ExecutionOrder(); };
    // The sort is stable, so components of equal order keep the order in which they were listed.
    if (!std::ranges::is_sorted(components, {}, order)) std::ranges::stable_sort(components, {}, order);
}

void World::Reconcile(std::vector<Component*>& components) {
    SortByExecutionOrder(components);
    for (Component* component : components) component->Reconcile();
}

void World::Enlist(Component& component) {
    // A component that is switched off and on before it starts can be queued twice;
    // `StartComponents` skips the second entry because `started` is set by then.
    if (!component.started) starting.push_back(&component);
    for (Loop* loop : {&fixed, &update, &late}) {
        // The flag in `listedLoops` keeps a component from being listed, and so called, twice in a
        // loop.
        if ((component.listedLoops | component.unusedLoops) & loop->flag) continue;
        component.listedLoops |= loop->flag;
        loop->components.push_back(&component);
        loop->sorted = false;
    }
}

void World::StartComponents() {
    while (!starting.empty()) {
        // Swapped out because a first callback may enlist more components. The outer loop starts
        // those too before it returns.
        std::vector<Component*> batch = std::exchange(starting, {});
        SortByExecutionOrder(batch);
        for (Component* component : batch) {
            // One that is no longer running leaves the queue with `started` still false, so
            // `Enlist` queues it again when it is next enabled.
            if (!component->running || std::exchange(component->started, true)) continue;
            Guarded([component] { component->OnFirstFrame(); }, component);
        }
    }
}

void World::Run(Loop& loop) {
    // Comes before the sort, since first callbacks may add components to this very loop.
    StartComponents();
    if (!std::exchange(loop.sorted, true)) SortByExecutionOrder(loop.components);
    // Components that join meanwhile wait for the next round.
    for (size_t index = 0, count = loop.components.size(); index < count; ++index) {
        // Fetched by index, as a callback that enlists a component may reallocate the vector.
        Component* component = loop.components[index];
        if (component->running && component->started) Guarded([&] { (component->*loop.callback)(); }, component);
    }
    Prune(loop);
}

void World::Prune(Loop& loop) {
    std::erase_if(loop.components, [&](Component* component) {
        if (component->running && !(component->unusedLoops & loop.flag)) return false;
        // Clearing the flag lets `Enlist` list the component again later. Erasing keeps the order
        // of the rest, so `sorted` stays true.
        component->listedLoops &= ~loop.flag;
        return true;
    });
}

void World::DestroyAtEndOfFrame(SceneElement& element) {
    doomed.emplace_back(element);
}

void World::DestroyLater(SceneElement& element, float seconds) {
    // Counted in scaled time, so a scale of 0 holds the destruction back.
    timed.push_back({element, clock.now + seconds});
}

void World::DestroyDoomed() {
    std::erase_if(timed, [this](const TimedDestruction& destruction) {
        // Elements that are due join `doomed` and go in this same frame. Entries whose element is
        // already gone are dropped.
        if (destruction.due <= clock.now) doomed.push_back(destruction.element);
        return destruction.due <= clock.now || !destruction.element;
    });
    while (!doomed.empty()) {
        // Each pass works on a list taken out of the member, so callbacks can doom more elements,
        // which the next pass destroys.
        for (const Ref<SceneElement>& element : std::exchange(doomed, {})) {
            if (element) Guarded([&] { element->DestroyImmediate(); });
        }
    }
}

void World::Bury(std::unique_ptr<SceneElement> element) {
    buried.push_back(std::move(element));
}

void World::FreeBuried() {
    // A destructor may destroy more.
    while (!buried.empty()) {
        // The loops and the starting queue hold raw pointers, so components that stopped running
        // must leave them before their memory goes.
        for (Loop* loop : {&fixed, &update, &late}) Prune(*loop);
        std::erase_if(starting, [](const Component* component) { return !component->running; });
        // The member is already empty when the destructors run, so they can bury more for the next
        // pass.
        std::exchange(buried, {}).clear();
    }
}

void World::NotifyAll(FunctionRef<void(Component&)> callback) {
    // `Roots` returns a copy, so callbacks may add or remove roots during the walk.
    for (const Ref<SceneObject>& root : Roots()) {
        if (root) root->NotifySubtree(callback);
    }
}

void World::Pause(bool paused) {
    NotifyAll([paused](Component& component) { component.OnPause(paused); });
}

void World::Quit() {
    NotifyAll([](Component& component) { component.OnQuit(); });
}

// Stops after eight rounds even if objects remain, so callbacks that keep making new ones cannot
// hold it forever.
void World::Clear() {
    // Destruction callbacks may make new objects, such as a manager that is made on demand.
    for (int round = 0; round < 8 && objectCount > 0; ++round) {
        DestroyAll(Roots());
        while (!dormant.empty()) dormant.back()->DestroyImmediate();
        routines.StopAll();
        FreeBuried();
    }
}

std::vector<Ref<SceneObject>> World::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& scene : scenes) std::ranges::copy(scene->Roots(), std::back_inserter(roots));
    std::ranges::copy(kept.Roots(), std::back_inserter(roots));
    return roots;
}

Ref<Scene> World::Load(std::string_view name, LoadMode mode) {
    // Read before anything is unloaded, so a read that throws leaves the loaded scenes as they
    // were.
    const std::vector<Ref<SceneObject>> roots = Markup::ReadScene(name);
    // Listed before the old scenes go, so that `Unload` does not treat one of them as the last. It
    // is held by `Ref` because destruction callbacks might unload it.
    const Ref<Scene> scene = *scenes.emplace_back(std::make_unique<Scene>(std::string(name)));
    while (mode == LoadMode::Single && scene && scenes.front().get() != scene.Get()) Unload(*scenes.front());
    if (mode == LoadMode::Single) clock.sinceSceneLoad = 0;

    // Every root is in the scene before any of them hears of it.
    std::vector<Component*> affected;
    for (const Ref<SceneObject>& root : roots) {
        root->Relink(nullptr, &*scene);
        root->Propagate(affected);
    }
    // One batch for all roots, so execution order holds across the whole scene and not just within
    // a root.
    Reconcile(affected);
    if (scene) AnnounceLoaded(*scene);
    return scene;
}

void World::AnnounceLoaded(Scene& scene) {
    engine.AnnounceLoaded(scene);
}

void World::Unload(Scene& scene) {
    const auto place = std::ranges::find(scenes, &scene, &std::unique_ptr<Scene>::get);
    if (place == scenes.end()) throw ArgumentException("Only a loaded scene can be unloaded.");
    // The last scene is emptied but stays in the list, ready for new objects.
    if (scenes.size() == 1) {
        DestroyAll(scene.Roots());
        return engine.AnnounceUnloaded(scene);
    }

    // Out of the list first, so that what the destruction callbacks make goes into another scene.
    const std::unique_ptr<Scene> leaving = std::move(*place);
    scenes.erase(place);
    DestroyAll(leaving->Roots());
    // A root whose own destruction asked for the unloading is still here.
    while (!leaving->roots.empty()) leaving->roots.back()->Relink(nullptr, nullptr);
    engine.AnnounceUnloaded(*leaving);
}

}  // namespace Praxim
