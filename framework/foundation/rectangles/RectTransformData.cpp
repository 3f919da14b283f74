/*
 * Copies the placement of a rectangle into a plain value and back, and works out the size,
 * position and corners that such a value would have in a given parent. The calculations only read
 * the parent, so a placement can be tried without moving anything. They build on each other: the
 * size gives the local rectangle, which together with the pivot's position gives the world
 * corners.
 */
#include "framework/foundation/rectangles/RectTransformData.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/geometry/RectExtensions.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {
namespace {

// A placement is flat, so the depth becomes zero. Rotation and scale are left as they were.
void Place(RectTransformData& data, const RectPlacement& placement) {
    data.AnchorMin = placement.anchorMin;
    data.AnchorMax = placement.anchorMax;
    data.Pivot = placement.pivot;
    data.SizeDelta = placement.sizeDelta;
    data.AnchoredPosition3D = {placement.anchoredPosition, 0};
}

}  // namespace

void RectTransformData::Describe(TypeBuilder<RectTransformData>& type) {
    // Replaces the anchors, the pivot, the size delta and the position in one go, so it also
    // overwrites those fields if they were set earlier.
    type.Alias("rect", [](RectTransformData& data, std::string_view text) { Place(data, RectPlacement::Parse(text)); })
        .Field("anchorMin", &RectTransformData::AnchorMin)
        .Field("anchorMax", &RectTransformData::AnchorMax)
        .Field("pivot", &RectTransformData::Pivot)
        .Field("sizeDelta", &RectTransformData::SizeDelta)
        .Field("anchoredPosition3D", &RectTransformData::AnchoredPosition3D)
        .Alias("anchoredPosition", [](RectTransformData& data, Vector2 at) { data.AnchoredPosition3D = {at, 0}; })
        .Field("localRotation", &RectTransformData::LocalRotation)
        .Field("scale", &RectTransformData::Scale)
        .Alias("scale2", [](RectTransformData& data, Vector3 scale) { data.Scale = scale; });
}

RectTransformData RectTransformData::Create(const RectTransform& rect) {
    RectTransformData data{.LocalRotation = rect.LocalRotation(), .Scale = rect.LocalScale()};
    Place(data, rect.Placement());
    // Must follow `Place`, which sets the depth to zero. The placement holds no depth, so it comes
    // from the local position.
    data.AnchoredPosition3D.z = rect.LocalPosition().z;
    return data;
}

void RectTransformData::Apply(const RectTransformData& data, RectTransform& subject, bool setAnchors) {
    // When the anchors stay, the size delta and the position are measured from the subject's own,
    // and the same numbers can give another size. A size delta of 0 with anchors from 0 to 1 fills
    // a parent 200 wide, but is 0 wide with anchors that coincide.
    subject.SetPlacement({
        .anchorMin = setAnchors ? data.AnchorMin : subject.AnchorMin(),
        .anchorMax = setAnchors ? data.AnchorMax : subject.AnchorMax(),
        .pivot = data.Pivot,
        .anchoredPosition = data.AnchoredPosition3D,
        .sizeDelta = data.SizeDelta,
    });
    // The placement above takes only x and y; this call passes the depth as well.
    RectTransformExtensions::SetAnchoredPosition3D(subject, data.AnchoredPosition3D);
    subject.SetLocalRotation(data.LocalRotation);
    subject.SetLocalScale(data.Scale);
}

RectTransformData RectTransformData::Create(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                                            Vector3 anchoredPosition3D, Quaternion localRotation) {
    return {.AnchorMin = anchorMin,
            .AnchorMax = anchorMax,
            .Pivot = pivot,
            .SizeDelta = sizeDelta,
            .AnchoredPosition3D = anchoredPosition3D,
            .LocalRotation = localRotation};
}

Vector2 RectTransformData::GetSize(const RectTransform& parent, Vector2 anchorMax, Vector2 anchorMin,
                                   Vector2 sizeDelta) {
    // The size delta is what the rectangle has beyond the area between its anchors: from 0.25 to
    // 0.75 in a parent 200 wide, a delta of 20 gives 120, and one of -20 gives 80.
    return sizeDelta + (anchorMax - anchorMin) * parent.Size();
}

Rect RectTransformData::GetLocalRect(const RectTransform& parent, Vector2 pivot, Vector2 anchorMax, Vector2 anchorMin,
                                     Vector2 sizeDelta) {
    const Vector2 size = GetSize(parent, anchorMax, anchorMin, sizeDelta);
    // The pivot is at zero, so the lower left corner lies its share of the size before it: a width
    // of 120 with a pivot of 0.5 runs from -60 to 60.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransformData::GetLocalRect(const RectTransform& parent, const RectTransform& rect) {
    return GetLocalRect(parent, rect.Pivot(), rect.AnchorMax(), rect.AnchorMin(), rect.SizeDelta());
}

Vector2 RectTransformData::GetSize(const RectTransform& parent) const {
    return GetSize(parent, AnchorMax, AnchorMin, SizeDelta);
}

Rect RectTransformData::GetLocalRect(const RectTransform& parent) const {
    return GetLocalRect(parent, Pivot, AnchorMax, AnchorMin, SizeDelta);
}

Vector3 RectTransformData::GetLocalPosition(const RectTransform& parent) const {
    // The anchored position is measured from a point between the anchors, chosen by the pivot on
    // each axis. For anchors 0.25 and 0.75, a pivot of 0 gives 0.25 and one of 0.5 gives 0.5. In a
    // parent from -100 to 100 these are -50 and 0, to which the anchored position is added.
    const Vector2 anchor = glm::mix(AnchorMin, AnchorMax, Pivot);
    return Vector3(RectExtensions::NormalizedToPositionUnclamped(parent.GetRect(), anchor), 0) + AnchoredPosition3D;
}

Vector3 RectTransformData::GetWorldPosition(const RectTransform& parent) const {
    return parent.TransformPoint(GetLocalPosition(parent));
}

std::array<Vector3, 4> RectTransformData::GetWorldRect(const RectTransform& parent) const {
    std::array<Vector3, 4> corners = RectExtensions::ToPoints(GetLocalRect(parent));
    // The corners are relative to the pivot, so its position is added to bring them into the
    // parent's space before the parent's transform takes them to the world.
    for (Vector3& corner : corners) corner = parent.TransformPoint(corner + GetLocalPosition(parent));
    return corners;
}

Vector3 RectTransformData::GetAnchorWorldPosition(const RectTransform& parent, RectCorner corner) const {
    return RectTransformExtensions::GetAnchorWorldPosition(parent, AnchorMax, AnchorMin, corner);
}

std::pair<Vector2, Vector2> RectTransformData::TransformAnchors(const RectTransform& oldParent,
                                                                const RectTransform& newParent) const {
    // Only the anchors are converted. The size delta and the anchored position are lengths, not
    // fractions, and this snapshot keeps them as they are.
    return {RectTransformExtensions::TransformAnchorCoordinate(AnchorMin, oldParent, newParent),
            RectTransformExtensions::TransformAnchorCoordinate(AnchorMax, oldParent, newParent)};
}

}  // namespace Praxim
