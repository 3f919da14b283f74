#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

/// Where an object is, relative to its parent. Y is up. The tree itself is `SceneObject`'s.
class Transform : public Component {
public:
    static void Describe(TypeBuilder<Transform>& type);

    Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    /// The product of the scales down to here.
    Vector3 WorldScale() const;

    Matrix4 LocalToParent() const;
    const Matrix4& LocalToWorld() const;
    /// Under a scale of zero, every point comes out as the origin.
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld() * Vector4(local, 1); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal() * Vector4(world, 1); }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorld() * Vector4(local, 0); }
    Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocal() * Vector4(world, 0); }

protected:
    Transform() = default;

    /// Null for a root.
    RectTransform* ParentTransform() const;

private:
    void Moved();

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    mutable Matrix4 localToWorld;
    mutable uint64_t localToWorldRevision = 0;
};

}  // namespace Praxim
