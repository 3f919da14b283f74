/*
 * Stores an object's place relative to its parent and works out world values by recursing up the
 * parents. The setters report real changes through `Moved`, and `LocalToWorld` keeps its matrix
 * for as long as the world's revision stays the same. Points and positions in the world all go
 * through that matrix.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/World.h"

namespace Praxim {

void Transform::Describe(TypeBuilder<Transform>& type) {
    type.Base<Component>()
        .Field("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Field("rotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Field("scale", &Transform::localScale, &Transform::SetLocalScale);
}

RectTransform* Transform::ParentTransform() const {
    const SceneObject* parent = Object().parent;
    return parent ? parent->transform : nullptr;
}

void Transform::Moved() {
    SceneObject& owner = Object();
    if (owner.parent) {
        owner.parent->MarkChanged();
    } else {
        owner.world.NewRevision();
    }
}

void Transform::SetLocalPosition(Vector3 value) {
    // The value is stored before `Moved` runs. Setting an equal value reports nothing, so cached
    // matrices stay valid.
    if (std::exchange(localPosition, value) != value) Moved();
}

void Transform::SetLocalRotation(Quaternion value) {
    if (std::exchange(localRotation, value) != value) Moved();
}

void Transform::SetLocalScale(Vector3 value) {
    if (std::exchange(localScale, value) != value) Moved();
}

void Transform::SetPosition(Vector3 value) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* parent = ParentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

Vector3 Transform::WorldScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldScale() * localScale : localScale;
}

Matrix4 Transform::LocalToParent() const {
    // A unit quaternion with w of 1 is no rotation, so the conversion is skipped.
    Matrix4 matrix = localRotation.w == 1 ? Matrix4(1) : glm::mat4_cast(localRotation);
    // Scaling the columns makes the scale act before the rotation.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= localScale[axis];
    matrix[3] = Vector4(localPosition, 1);
    return matrix;
}

const Matrix4& Transform::LocalToWorld() const {
    const uint64_t now = Object().world.Revision();
    // The cached revision starts at 0 and the world's at 1, so the first call always computes.
    if (std::exchange(localToWorldRevision, now) != now) {
        const Transform* parent = ParentTransform();
        localToWorld = parent ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
    }
    return localToWorld;
}

Matrix4 Transform::WorldToLocal() const {
    const Matrix4& matrix = LocalToWorld();
    // A determinant that is zero, subnormal, infinite or NaN has no usable inverse.
    return std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : Matrix4(0);
}

}  // namespace Praxim
