#include "engine/physics3d/CharacterController.h"

#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

constexpr int MostSlides = 4;
constexpr Vector3 Up{0, 1, 0};

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Field("center", &CharacterController::center, &CharacterController::SetCenter)
        .Field("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Field("height", &CharacterController::height, &CharacterController::SetHeight)
        .Field("stepOffset", &CharacterController::StepOffset)
        .Field("slopeLimit", &CharacterController::SlopeLimit)
        .Field("skinWidth", &CharacterController::SkinWidth);
}

ColliderShape CharacterController::Shape() const {
    return {.What = ColliderShape::Kind::Capsule,
            .Center = center,
            .Radius = radius,
            .Height = std::max(height, 2 * radius),
            .Axis = 1};
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform& transform = Object().GetTransform();
    const Vector3 start = transform.Position() + transform.TransformVector(center);
    flags = CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return flags;

    const float rise = glm::dot(motion, Up);
    const Vector3 across = motion - Up * rise;
    const bool walks = glm::length(across) > 1e-6f;
    bool landed = false;
    Vector3 end = Walk(start, across, rise, walks ? StepOffset : 0, landed);
    // Lifted onto something that is no floor, such as the edge of a ledge too high: it walks as if it had no step.
    if (walks && StepOffset > 0 && !landed && end.y > start.y + 1e-4f) {
        flags = CollisionFlags::None;
        end = Walk(start, across, rise, 0, landed);
    }

    transform.SetPosition(transform.Position() + (end - start));
    const float seconds = Time::DeltaTime();
    velocity = seconds > 0 ? (end - start) / seconds : Vector3();
    return flags;
}

// Up by the step's height, across at that height, and down again onto whatever is there.
Vector3 CharacterController::Walk(Vector3 position, Vector3 across, float rise, float step, bool& landed) {
    const float bottom = position.y - Extent().second / 2;
    const float climb = std::max(rise, 0.0f);
    float lifted = 0;
    if (const float lift = step + climb; lift > 0) {
        const Vector3 raised = Slide(position, Up * lift, false).first;
        lifted = raised.y - position.y;
        position = raised;
        if (climb > 0 && lifted < lift - SkinWidth) flags = flags | CollisionFlags::Above;
    }
    position = Slide(position, across, true).first;
    landed = false;
    if (const float drop = std::max(0.0f, lifted - climb) + std::max(-rise, 0.0f); drop > 0) {
        const auto [lowered, floor] = Slide(position, -Up * drop, false);
        position = lowered;
        // On a floor, or on an edge no higher than a step: where the lower half sphere touches it.
        const auto [r, h] = Extent();
        const float touch = position.y - h / 2 + r - (floor ? floor->y * r : 0);
        landed = floor && (floor->y >= std::cos(glm::radians(SlopeLimit)) || touch <= bottom + StepOffset);
    }
    return position;
}

std::pair<float, float> CharacterController::Extent() const {
    const Vector3 scale = glm::abs(Object().GetTransform().WorldScale());
    const float r = radius * std::max(scale.x, scale.z);
    return {r, std::max(height * scale.y, 2 * r)};
}

std::pair<Vector3, std::optional<Vector3>> CharacterController::Slide(Vector3 position, Vector3 motion, bool walking) {
    PhysicsWorld3D& world = PhysicsWorld3D::Current();
    const auto [r, h] = Extent();
    const float walkable = std::cos(glm::radians(SlopeLimit));
    const Vector3 intended = motion;
    std::optional<Vector3> met;
    for (int slide = 0; slide < MostSlides; ++slide) {
        const float length = glm::length(motion);
        if (length < 1e-6f) break;
        // Looking a skin's width further keeps it that far from what it meets.
        const Vector3 direction = motion / length;
        const float reach = length + SkinWidth;
        const auto hit = world.SweepCapsule(*this, position, position + direction * reach, r, h);
        if (!hit) {
            position += motion;
            break;
        }
        const float travel = std::clamp(hit->Fraction * reach - SkinWidth, 0.0f, length);
        position += direction * travel;

        Vector3 normal = hit->Normal;
        met = normal;
        if (normal.y >= walkable) {
            flags = flags | CollisionFlags::Below;
        } else if (normal.y < -0.5f) {
            flags = flags | CollisionFlags::Above;
        } else {
            flags = flags | CollisionFlags::Sides;
        }
        // Up and down it stops at what it meets: sliding off a ledge's edge would carry it back.
        if (!walking) break;
        // A wall met while walking pushes sideways only, so that it cannot be climbed.
        if (normal.y < walkable) {
            normal.y = 0;
            if (glm::length(normal) < 1e-6f) break;
            normal = glm::normalize(normal);
        }
        motion = direction * (length - travel);
        motion -= normal * glm::dot(motion, normal);
        // Never back along the way it came.
        if (glm::dot(motion, intended) <= 0) break;
    }
    return {position, met};
}

}  // namespace Praxim
