/*
 * Finds where a ray first enters a shape centred on the origin, as a fraction of `along` plus the
 * outward normal there. Sphere and Box answer directly; Capsule tries its cylindrical side first,
 * then hands its rounded ends to Sphere with the ray's origin shifted.
 */
#include "engine/physics3d/RayShapes.h"

namespace Praxim::RayShapes {
namespace {

// Written as a negation so that a NaN fraction is refused as well.
std::optional<Meeting> Within(float fraction, Vector3 normal) {
    if (!(fraction >= 0 && fraction <= 1)) return std::nullopt;
    return Meeting{fraction, normal};
}

}  // namespace

std::optional<Meeting> Sphere(Vector3 origin, Vector3 along, float radius) {
    const float a = glm::dot(along, along), b = glm::dot(origin, along);
    const float c = glm::dot(origin, origin) - radius * radius;
    // The roots of a·t² + 2b·t + c = 0 are where the ray crosses the surface, and the smaller is
    // the entry. From (-3, 0, 0) along (4, 0, 0) with radius 1: a = 16, b = -12, c = 8, so t = (12
    // - 4) / 16 = 0.5.
    const float discriminant = b * b - a * c;
    if (c < 0 || discriminant < 0 || a == 0) return std::nullopt;
    const float fraction = (-b - std::sqrt(discriminant)) / a;
    return Within(fraction, glm::normalize(origin + along * fraction));
}

std::optional<Meeting> Box(Vector3 origin, Vector3 along, Vector3 halfSize) {
    float nearest = -std::numeric_limits<float>::infinity(), furthest = std::numeric_limits<float>::infinity();
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: the ray is between them for its whole length or never,
        // and dividing by zero is avoided.
        if (along[axis] == 0) {
            if (std::abs(origin[axis]) > halfSize[axis]) return std::nullopt;
            continue;
        }
        float enter = (-halfSize[axis] - origin[axis]) / along[axis],
              leave = (halfSize[axis] - origin[axis]) / along[axis];
        if (enter > leave) std::swap(enter, leave);
        if (enter > nearest) {
            nearest = enter;
            face = axis;
        }
        furthest = std::min(furthest, leave);
    }
    // The ray is in the box from its latest entry to its earliest exit. `face` is still -1 for a
    // ray without length; a negative entry means that it starts inside or has the box behind it.
    if (face < 0 || nearest > furthest || nearest < 0) return std::nullopt;
    Vector3 normal{};
    normal[face] = along[face] > 0 ? -1.0f : 1.0f;
    return Within(nearest, normal);
}

std::optional<Meeting> Capsule(Vector3 origin, Vector3 along, float radius, float halfLength, int axis) {
    Vector3 top{};
    top[axis] = halfLength;
    const Vector3 bottom = -top, spine = top - bottom, fromBottom = origin - bottom;

    // Inside: nearer to the spine than the radius.
    const float spineSquared = glm::dot(spine, spine);
    const float onSpine = spineSquared > 0 ? std::clamp(glm::dot(fromBottom, spine) / spineSquared, 0.0f, 1.0f) : 0;
    if (glm::distance(origin, bottom + spine * onSpine) < radius) return std::nullopt;

    if (spineSquared > 0) {
        const float spineAlong = glm::dot(spine, along), spineFrom = glm::dot(spine, fromBottom);
        // Sphere's quadratic for the distance to the spine's line, multiplied by `spineSquared` to
        // save divisions. It is 0 for a ray parallel to the spine, which can only enter through an
        // end.
        const float a = spineSquared * glm::dot(along, along) - spineAlong * spineAlong;
        const float b = spineSquared * glm::dot(along, fromBottom) - spineFrom * spineAlong;
        const float c =
            spineSquared * glm::dot(fromBottom, fromBottom) - spineFrom * spineFrom - radius * radius * spineSquared;
        const float discriminant = b * b - a * c;
        if (a != 0 && discriminant >= 0) {
            const float fraction = (-b - std::sqrt(discriminant)) / a;
            const float height = spineFrom + fraction * spineAlong;
            // `height` is the place along the spine times `spineSquared`, so this keeps meetings
            // between the two ends.
            if (height > 0 && height < spineSquared) {
                const Vector3 point = origin + along * fraction;
                return Within(fraction, glm::normalize(point - bottom - spine * (height / spineSquared)));
            }
        }
    }
    // Otherwise it can only meet one of the ends, and the nearer meeting counts.
    std::optional<Meeting> nearest;
    for (const Vector3& end : {bottom, top}) {
        auto meeting = Sphere(origin - end, along, radius);
        if (meeting && (!nearest || meeting->Fraction < nearest->Fraction)) nearest = meeting;
    }
    return nearest;
}

}  // namespace Praxim::RayShapes
