/*
 * Turns the components' fields into a `ColliderShape` and keeps `PhysicsWorld3D` told of them.
 * Enabling a collider adds it to the world and disabling takes it out. In between, a changed shape
 * goes through `Reshaped`, which only marks the collider there; the world asks `Shape` for the
 * current values when it next synchronises.
 */
#include "engine/physics3d/Colliders.h"

#include "engine/physics3d/Contacts.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/world/Renderers.h"

namespace Praxim {

void Collision::Describe(TypeBuilder<Collision>& type) {
    type.Field("other", &Collision::Other)
        .Field("otherObject", &Collision::OtherObject)
        .Field("point", &Collision::Point)
        .Field("normal", &Collision::Normal);
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    // `isTrigger` needs no setter here: the world reads it anew in each query and step, whereas
    // `isKinematic` decides how the collider is entered there.
    type.Base<Component>()
        .Field("isTrigger", &Collider::isTrigger)
        .Field("isKinematic", &Collider::isKinematic, &Collider::SetKinematic);
}

void Collider::SetKinematic(bool value) {
    if (std::exchange(isKinematic, value) != value) Reshaped();
}

Bounds Collider::Bounds() const {
    return PhysicsWorld3D::Current().BoundsOf(*this);
}

// A disabled collider is not in the world; whatever changed meanwhile is read when `OnEnabled`
// adds it.
void Collider::Reshaped() {
    if (IsActiveAndEnabled()) PhysicsWorld3D::Current().Reshape(*this);
}

void Collider::OnEnabled() {
    PhysicsWorld3D::Current().Add(*this);
}

void Collider::OnDisabled() {
    PhysicsWorld3D::Current().Remove(*this);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>()
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize);
}

ColliderShape BoxCollider::Shape() const {
    return {.What = ColliderShape::Kind::Box, .Center = center, .Extents = size * 0.5f};
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>()
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

ColliderShape SphereCollider::Shape() const {
    return {.What = ColliderShape::Kind::Sphere, .Center = center, .Radius = radius};
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetDirection(int axis) {
    // Checked before storing, so that a refused axis leaves the old one in force.
    if (axis < 0 || axis > 2) throw ArgumentOutOfRangeException(fmt::format("There is no axis {}.", axis));
    direction = axis;
    Reshaped();
}

ColliderShape CapsuleCollider::Shape() const {
    // With radius 1 and height 1 the height becomes 2, which is a sphere; the setters store what
    // they are given.
    return {.What = ColliderShape::Kind::Capsule,
            .Center = center,
            .Radius = radius,
            .Height = std::max(height, 2 * radius),
            .Axis = direction};
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>();
}

std::shared_ptr<const Mesh3D> MeshCollider::SharedMesh() const {
    if (mesh) return mesh;
    const Ref<MeshFilter> filter = Object().GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh3D> value) {
    mesh = std::move(value);
    Reshaped();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape{.What = ColliderShape::Kind::Mesh, .Mesh = SharedMesh()};
    // A mesh edited in place keeps its pointer, so it takes the revision to make the new shape
    // differ from the old one and be rebuilt.
    if (shape.Mesh) shape.MeshRevision = shape.Mesh->Revision();
    return shape;
}

}  // namespace Praxim
