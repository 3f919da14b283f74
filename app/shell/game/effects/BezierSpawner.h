#pragma once

#include <optional>
#include <vector>

#include "app/shell/game/effects/BezierItem.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class SceneObject;

/// Launches copies of a template from one point to another along a Bézier curve, one after another. Callers learn
/// of arrivals through one-shot callbacks: what is added to `OnItemComplete` before a run runs at its first arrival.
class BezierSpawner final : public Component {
public:
    static void Describe(TypeBuilder<BezierSpawner>& type);

    /// A handle that is not given is the position of its marker object, else the point itself.
    void SetEndpointsAndRun(Vector3 start, Vector3 end, std::optional<Vector3> startHandleOverride = {},
                            std::optional<Vector3> endHandleOverride = {});
    /// Launches along the path of the last run. Nothing happens while the spawner is inactive or disabled.
    void Run();
    /// From the positions of the four marker objects.
    void TestRunFromCurrentEndpointsAndHandles();
    static Vector3 RandomizeHandlePosition(Vector3 handle, Vector3 variance);

    const Ref<SceneObject>& Template() const { return itemTemplate; }
    void SetTemplate(Ref<SceneObject> value) { itemTemplate = std::move(value); }
    void OnItemComplete(Action action) { onItemComplete.push_back(std::move(action)); }
    void OnSequenceComplete(Action action) { onSequenceComplete.push_back(std::move(action)); }
    void OnSpawnedItem(ActionOf<BezierItem&> action) { onSpawnedItem = std::move(action); }
    void OnRun(Action action) { onRun = std::move(action); }
    /// In flight.
    int ItemCount() const { return static_cast<int>(items.size()); }

private:
    Routine Launch(int amount);
    void Arrived(const Ref<BezierItem>& item);
    Vector3 HandleOf(const std::optional<Vector3>& given, const Ref<SceneObject>& marker, Vector3 point,
                     const char* warning);

    Curve speed = BezierItem::DefaultCurve(), scale = BezierItem::DefaultCurve(),
          rotationZ = BezierItem::DefaultCurve();
    int spawnAmount = 1;
    float spawnInterval = 0.1f;
    Ref<SceneObject> itemTemplate;
    Ref<SceneObject> parentSceneObject;
    Ref<SceneObject> startSceneObject, endSceneObject;
    bool randomizeHandleSpawn = false;
    Ref<SceneObject> startHandleSceneObject;
    Vector3 startHandleVariance{};
    Ref<SceneObject> endHandleSceneObject;
    Vector3 endHandleVariance{};
    Action onRun;
    std::vector<Action> onItemComplete;
    std::vector<Action> onSequenceComplete;
    EngineEvent<> onRunEvent, onSequenceCompleteEvent;
    ActionOf<BezierItem&> onSpawnedItem;
    Vector3 startVector3{}, endVector3{}, startHandleVector3{}, endHandleVector3{};
    std::vector<Ref<BezierItem>> items;
};

}  // namespace Praxim
