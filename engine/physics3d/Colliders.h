#pragma once

#include <memory>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/world/Mesh3D.h"

namespace Praxim {

/// What a collider is made of, in its object's own units, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind What = Kind::Box;
    Vector3 Center{};
    /// A box's half size.
    Vector3 Extents{0.5f};
    float Radius = 0.5f;
    /// A capsule's full height, its rounded ends included.
    float Height = 2;
    /// The axis along which a capsule's height lies: 0 for x, 1 for y, 2 for z.
    int Axis = 1;
    std::shared_ptr<const Mesh3D> Mesh;
    uint64_t MeshRevision = 0;

    bool operator==(const ColliderShape&) const = default;
};

/// A solid or a trigger volume in the 3D world, on its object's layer, following its object wherever that goes. Two
/// static colliders never meet; a kinematic one meets every other.
///
/// Contacts reach the components of its object through `ITriggerHandler` and `ICollisionHandler` (Contacts.h).
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    /// A trigger is passed through: it reports who enters and leaves it, and rays hit it only when
    /// `Physics::SetQueriesHitTriggers` says so.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }

    /// A collider is kinematic from the first time its object moves it, or when it is told so ahead: one on an object
    /// that something will move, which should meet static colliders already where it starts.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);

    /// The box around it in the world, where its object is now; empty while it is disabled.
    Praxim::Bounds Bounds() const;

    virtual ColliderShape Shape() const = 0;

protected:
    /// Says that `Shape` has changed.
    void Reshaped();
    template <class T>
    void Reshape(T& field, T value) {
        field = std::move(value);
        Reshaped();
    }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool isTrigger = false;
    bool isKinematic = false;
};

class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Reshape(center, value); }
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { Reshape(size, value); }

    ColliderShape Shape() const override;

private:
    Vector3 center{};
    Vector3 size{1};
};

class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Reshape(center, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { Reshape(radius, value); }

    ColliderShape Shape() const override;

private:
    Vector3 center{};
    float radius = 0.5f;
};

/// A cylinder with half spheres at its ends.
class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Reshape(center, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { Reshape(radius, value); }
    /// From end to end, at least twice the radius.
    float Height() const { return height; }
    void SetHeight(float value) { Reshape(height, value); }
    int Direction() const { return direction; }
    /// 0 for x, 1 for y, 2 for z.
    void SetDirection(int axis);

    ColliderShape Shape() const override;

private:
    Vector3 center{};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

/// The triangles of a mesh: those of its object's `MeshFilter` unless it is given one. Triangles with no area are
/// dropped, and said so in the log once for each version of the mesh.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    /// The mesh given, or else the one that the object's `MeshFilter` shows.
    std::shared_ptr<const Mesh3D> SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const Mesh3D> value);

    ColliderShape Shape() const override;

private:
    std::shared_ptr<const Mesh3D> mesh;
};

}  // namespace Praxim
