#include "framework/foundation/components/SceneObjectExtensions.h"

#include "engine/scene/SceneObject.h"

namespace Praxim {

void SceneObjectExtensions::SetLayer(SceneObject& object, int layer, bool includeChildren) {
    object.SetLayer(layer);
    if (!includeChildren) return;
    for (const auto& child : object.ChildList()) SetLayer(*child, layer, true);
}

void SceneObjectExtensions::SetActiveInHierarchy(SceneObject& object) {
    for (Ref<SceneObject> step = object; step && !object.ActiveInHierarchy(); step = step ? step->Parent() : nullptr) {
        step->SetActive(true);
    }
}

int TransformExtensions::GetHierarchyDepth(const Transform& transform) {
    int depth = 0;
    for (const SceneObject* above = transform.Object().ParentOrNull(); above; above = above->ParentOrNull()) ++depth;
    return depth;
}

void TransformExtensions::CopyPlacement(Transform& transform, const Transform& target) {
    transform.SetPosition(target.Position());
    transform.SetRotation(target.Rotation());
}

}  // namespace Praxim
