/*
 * Turns a collider's set or rectangle-derived size into a scaled `RoundedBox`; centre and angle
 * are left for the simulation to fill in.
 */
#include "engine/physics2d/Colliders2D.h"

namespace Praxim {

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Base<Component>()
        .Field("offset", &Collider2D::Offset)
        .Field("bounciness", &Collider2D::Bounciness)
        .Field("friction", &Collider2D::Friction);
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

float CircleCollider2D::Radius() const {
    const Vector2 size = GetRectTransform().Size();
    return radius.value_or(std::min(size.x, size.y) / 2);
}

RoundedBox CircleCollider2D::ShapeAt(Vector2 scale) const {
    RoundedBox shape;
    // The larger axis decides, so a circle stays round: radius 10 under a scale of 2 by 3 gives
    // 30.
    shape.Radius = std::abs(Radius()) * std::max(scale.x, scale.y);
    return shape;
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

RoundedBox BoxCollider2D::ShapeAt(Vector2 scale) const {
    RoundedBox shape;
    shape.HalfSize = glm::abs(Size()) * scale / 2.0f;
    return shape;
}

RoundedBox CapsuleCollider2D::ShapeAt(Vector2 scale) const {
    RoundedBox shape = BoxCollider2D::ShapeAt(scale);
    // Half sizes of 50 by 20 become a radius of 20 around a box of 30 by 0, so the outline keeps
    // its extent.
    shape.Radius = std::min(shape.HalfSize.x, shape.HalfSize.y);
    shape.HalfSize -= shape.Radius;
    return shape;
}

}  // namespace Praxim
