/*
 * Launches copies of a template as a timed sequence and reports their arrivals.
 * `SetEndpointsAndRun` stores the path and calls `Run`, which announces the run and starts the
 * `Launch` routine; that gives each copy a `BezierItem` and ties its promise to `Arrived`. The
 * `items` list holds what is in flight, and the sequence counts as complete when an arrival leaves
 * it empty. Callbacks for a run must be added before the arrival that is to trigger them.
 */
#include "app/shell/game/effects/BezierSpawner.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

/// Runs and forgets what was added so far; what those add meanwhile waits for the next time.
void RunOnce(std::vector<Action>& actions) {
    // The list is emptied before the first call, so an action that adds another one appends to a
    // fresh vector and does not invalidate this loop's iterators.
    for (const Action& action : std::exchange(actions, {})) {
        if (action) action();
    }
}

}  // namespace

void BezierSpawner::Describe(TypeBuilder<BezierSpawner>& type) {
    type.Base<Component>()
        .Field("speed", &BezierSpawner::speed)
        .Field("scale", &BezierSpawner::scale)
        .Field("rotationZ", &BezierSpawner::rotationZ)
        .Field("spawnAmount", &BezierSpawner::spawnAmount)
        .Field("spawnInterval", &BezierSpawner::spawnInterval)
        .Field("template", &BezierSpawner::itemTemplate)
        .Field("parentSceneObject", &BezierSpawner::parentSceneObject)
        .Field("startSceneObject", &BezierSpawner::startSceneObject)
        .Field("endSceneObject", &BezierSpawner::endSceneObject)
        .Field("randomizeHandleSpawn", &BezierSpawner::randomizeHandleSpawn)
        .Field("startHandleSceneObject", &BezierSpawner::startHandleSceneObject)
        .Field("startHandleVariance", &BezierSpawner::startHandleVariance)
        .Field("endHandleSceneObject", &BezierSpawner::endHandleSceneObject)
        .Field("endHandleVariance", &BezierSpawner::endHandleVariance)
        .Field("onRunEvent", &BezierSpawner::onRunEvent)
        .Field("onSequenceCompleteEvent", &BezierSpawner::onSequenceCompleteEvent)
        .Method("Run", &BezierSpawner::Run)
        .Method("TestRunFromCurrentEndpointsAndHandles", &BezierSpawner::TestRunFromCurrentEndpointsAndHandles);
}

// The first source that exists wins: the given handle, the marker, the point. The warning is
// logged only for the last. With both handles on their own end points the path is a straight line.
Vector3 BezierSpawner::HandleOf(const std::optional<Vector3>& given, const Ref<SceneObject>& marker, Vector3 point,
                                const char* warning) {
    if (given) return *given;
    if (marker) return marker->GetTransform().Position();
    Log::Write(this, warning, LogKind::Warning);
    return point;
}

void BezierSpawner::SetEndpointsAndRun(Vector3 start, Vector3 end, std::optional<Vector3> startHandleOverride,
                                       std::optional<Vector3> endHandleOverride) {
    startVector3 = start;
    endVector3 = end;
    startHandleVector3 =
        HandleOf(startHandleOverride, startHandleSceneObject, start,
                 "Start handle not set in inspector, and not supplied to start method. Will just use the start point.");
    endHandleVector3 =
        HandleOf(endHandleOverride, endHandleSceneObject, end,
                 "End handle not set in inspector, and not supplied to start method. Will just use the end point.");
    Run();
}

// Both end markers are required, and without either one nothing runs. A missing handle marker is
// passed on as no value, so `HandleOf` warns and uses the end point.
void BezierSpawner::TestRunFromCurrentEndpointsAndHandles() {
    if (!startSceneObject || !endSceneObject) return;
    const auto at = [](const Ref<SceneObject>& marker) -> std::optional<Vector3> {
        if (!marker) return std::nullopt;
        return marker->GetTransform().Position();
    };
    SetEndpointsAndRun(startSceneObject->GetTransform().Position(), endSceneObject->GetTransform().Position(),
                       at(startHandleSceneObject), at(endHandleSceneObject));
}

// Each axis moves on its own by up to its variance either way: x = 10 with a variance of 3 lands
// between 7 and 13, and a variance of 0 leaves the axis as it is.
Vector3 BezierSpawner::RandomizeHandlePosition(Vector3 handle, Vector3 variance) {
    Random& random = Engine::Current().State<Random>();
    for (int axis = 0; axis < 3; ++axis) handle[axis] += random.Range(-variance[axis], variance[axis]);
    return handle;
}

void BezierSpawner::Run() {
    // Returning here skips the run callbacks too, and arrival callbacks already added stay queued
    // for a later run.
    if (!Object().ActiveInHierarchy() || !Enabled()) return;
    if (onRun) onRun();
    onRunEvent.Invoke();
    StartRoutine(Launch(spawnAmount));
}

Routine BezierSpawner::Launch(int amount) {
    // The end points are copied because the routine pauses between launches, and a new
    // `SetEndpointsAndRun` in that time would otherwise redirect the remaining copies.
    const Vector3 start = startVector3, end = endVector3;
    for (int i = 0; i < amount; ++i) {
        const Ref<SceneObject> copy = Instantiate(itemTemplate, parentSceneObject);
        copy->SetActive(true);
        copy->GetTransform().SetPosition(start);
        copy->GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
        // The starting size is set at once, since the item applies the scale curve only from its
        // first update.
        copy->GetTransform().SetLocalScale(Vector3(scale.Evaluate(0)));
        const Ref<BezierItem> item = copy->AddComponent<BezierItem>();
        Vector3 startHandle = startHandleVector3, endHandle = endHandleVector3;
        if (randomizeHandleSpawn) {
            startHandle = RandomizeHandlePosition(startHandle, startHandleVariance);
            endHandle = RandomizeHandlePosition(endHandle, endHandleVariance);
        }
        // The promise is resolved from the item's update at the earliest, so the item is already
        // in `items` when `Arrived` looks for it.
        item->ConfigureAndRun(start, end, startHandle, endHandle, speed, scale, rotationZ)
            .Then(this, [this, item] { Arrived(item); })
            .Done();
        if (onSpawnedItem) onSpawnedItem(*item);
        items.push_back(item);
        co_await WaitForSeconds(spawnInterval);
    }
    co_await NextFrame();
}

void BezierSpawner::Arrived(const Ref<BezierItem>& item) {
    // The first arrival uses up the item callbacks, so with three items in flight the second and
    // third find an empty list unless more were added meanwhile.
    RunOnce(onItemComplete);
    std::erase(items, item);
    if (!items.empty()) return;
    RunOnce(onSequenceComplete);
    // Listeners are removed after the call, so they must be added again for the next sequence.
    onSequenceCompleteEvent.Invoke();
    onSequenceCompleteEvent.RemoveAllListeners();
}

}  // namespace Praxim
