#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/physics3d/Colliders.h"

namespace Praxim {

/// Where a move of a `CharacterController` was stopped.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

/// An upright capsule that moves its object only where it fits: it slides along walls, climbs steps and slopes up to
/// its limits, and stays on the floor when it walks down them. It needs no physics step: each `Move` collides at
/// once. It is a solid collider to everything else, so it walks into triggers.
class CharacterController final : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& type);

    CharacterController() { SetKinematic(true); }

    /// Moves by that much in the world, as far as it fits, and says what stopped it. Gravity is the caller's.
    CollisionFlags Move(Vector3 motion);

    /// Whether the last move ended on the floor.
    bool IsGrounded() const { return Has(flags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return flags; }
    /// Of the last move, over the frame's time.
    Vector3 Velocity() const { return velocity; }

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Reshape(center, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { Reshape(radius, value); }
    float Height() const { return height; }
    void SetHeight(float value) { Reshape(height, value); }

    /// The highest ledge it walks onto.
    float StepOffset = 0.3f;
    /// The steepest slope it walks up, in degrees.
    float SlopeLimit = 45;
    /// How far it keeps from what it touches.
    float SkinWidth = 0.05f;

    ColliderShape Shape() const override;

private:
    /// The radius and height in the world.
    std::pair<float, float> Extent() const;
    Vector3 Walk(Vector3 position, Vector3 across, float rise, float step, bool& landed);
    /// Where it gets to, and the last surface it met.
    std::pair<Vector3, std::optional<Vector3>> Slide(Vector3 position, Vector3 motion, bool walking);

    Vector3 center{0, 1, 0};
    float radius = 0.5f;
    float height = 2;
    CollisionFlags flags = CollisionFlags::None;
    Vector3 velocity{};
};

}  // namespace Praxim
