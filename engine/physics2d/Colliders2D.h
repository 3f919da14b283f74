#pragma once

#include <optional>

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// A box grown by a radius, which is what every collider comes down to.
struct RoundedBox {
    Vector2 Center;
    Vector2 HalfSize;
    float Radius = 0;
    float Radians = 0;

    bool operator==(const RoundedBox&) const = default;
};

/// A solid shape around the centre of its object's rectangle, which it fills until it is given a size. It belongs to
/// the nearest `RigidBody2D` on or above its object, and without one it is a fixed obstacle.
class Collider2D : public Component {
public:
    static void Describe(TypeBuilder<Collider2D>& type);

    /// Its size and rounding under a scale.
    virtual RoundedBox ShapeAt(Vector2 scale) const = 0;

    Vector2 Offset;
    /// How much of the speed a bounce keeps. The livelier of two colliders decides.
    float Bounciness = 0;
    float Friction = 0.4f;
};

class CircleCollider2D final : public Collider2D {
public:
    static void Describe(TypeBuilder<CircleCollider2D>& type);

    float Radius() const;
    void SetRadius(float value) { radius = value; }

    RoundedBox ShapeAt(Vector2 scale) const override;

private:
    std::optional<float> radius;
};

class BoxCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<BoxCollider2D>& type);

    Vector2 Size() const { return size.value_or(GetRectTransform().Size()); }
    void SetSize(Vector2 value) { size = value; }

    RoundedBox ShapeAt(Vector2 scale) const override;

private:
    std::optional<Vector2> size;
};

/// A box whose two shorter sides are half circles.
class CapsuleCollider2D final : public BoxCollider2D {
public:
    RoundedBox ShapeAt(Vector2 scale) const override;
};

struct Collision2D {
    /// Empty for a wall of the space.
    Ref<Collider2D> Other;
    Vector2 Point;
    /// Of length 1, pointing away from the other.
    Vector2 Normal;
};

/// An enabled component on the object of a body, or of a fixed collider, that wants to know when that hits something.
class ICollisionObserver {
public:
    /// Once for each touch, after the bounce. It may destroy anything.
    virtual void OnCollision(const Collision2D& collision) = 0;

protected:
    ~ICollisionObserver() = default;
};

}  // namespace Praxim
