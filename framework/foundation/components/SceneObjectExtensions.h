#pragma once

namespace Praxim {

class SceneObject;
class Transform;

namespace SceneObjectExtensions {

void SetLayer(SceneObject& object, int layer, bool includeChildren);

/// Switches on the object and every inactive object above it.
void SetActiveInHierarchy(SceneObject& object);

}  // namespace SceneObjectExtensions

namespace TransformExtensions {

/// The number of ancestors.
int GetHierarchyDepth(const Transform& transform);

/// Takes the target's world position and rotation.
void CopyPlacement(Transform& transform, const Transform& target);

}  // namespace TransformExtensions
}  // namespace Praxim
