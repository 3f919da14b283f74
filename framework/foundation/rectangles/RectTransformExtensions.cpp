#include "framework/foundation/rectangles/RectTransformExtensions.h"

#include <fmt/format.h>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "framework/foundation/geometry/RectExtensions.h"
#include "framework/foundation/geometry/VectorExtensions.h"

namespace Praxim::RectTransformExtensions {
namespace {

Vector2 PointOf(RectCorner corner) {
    if (corner < RectCorner::TopLeft || corner > RectCorner::BottomLeft) throw ArgumentOutOfRangeException("corner");
    return GetAnchorCornerNormalizedPosition(Vector2(1), Vector2(0), corner);
}

}  // namespace

void SetLeft(RectTransform& rect, float inset) {
    rect.SetOffsetMin({inset, rect.OffsetMin().y});
}

void SetRight(RectTransform& rect, float inset) {
    rect.SetOffsetMax({-inset, rect.OffsetMax().y});
}

void SetTop(RectTransform& rect, float inset) {
    rect.SetOffsetMax({rect.OffsetMax().x, -inset});
}

void SetBottom(RectTransform& rect, float inset) {
    rect.SetOffsetMin({rect.OffsetMin().x, inset});
}

void FillParent(RectTransform& rect) {
    RectPlacement placement = RectPlacement::Stretched();
    placement.pivot = rect.Pivot();
    rect.SetPlacement(placement);
}

void ConvertScalingToSize(RectTransform& rect) {
    rect.SetSize(rect.Size() * Vector2(rect.LocalScale()));
    rect.SetLocalScale(Vector3(1));
}

Vector2 GetActualSize(const RectTransform& rect) {
    if (std::abs(GetWidth(rect)) >= 1e-5f || std::abs(GetHeight(rect)) >= 1e-5f) return rect.Size();
    const float width = Layout::WidthOf(rect.Object()).preferred;
    return {width, Layout::HeightOf(rect.Object(), width).preferred};
}

Vector3 GetAnchoredPosition3D(const RectTransform& rect) {
    return {rect.AnchoredPosition(), rect.LocalPosition().z};
}

void SetAnchoredPosition3D(RectTransform& rect, Vector3 position) {
    if (rect.LocalPosition().z != position.z) rect.SetLocalPosition({Vector2(rect.LocalPosition()), position.z});
    rect.SetAnchoredPosition(position);
}

void SetPivotAndAnchors(RectTransform& rect, Vector2 point) {
    RectPlacement placement = rect.Placement();
    placement.pivot = placement.anchorMin = placement.anchorMax = point;
    rect.SetPlacement(placement);
}

void SetPivot(RectTransform& rect, RectCorner corner) {
    rect.SetPivot(PointOf(corner));
}

void SetPositionOfPivot(RectTransform& rect, Vector2 position) {
    rect.SetLocalPosition({position, rect.LocalPosition().z});
}

void SetCornerPosition(RectTransform& rect, RectCorner corner, Vector2 position) {
    SetPositionOfPivot(rect, position + (rect.Pivot() - PointOf(corner)) * rect.Size());
}

void SetDefaultScale(RectTransform* rect) {
    if (rect) rect->SetLocalScale(Vector3(1));
}

Tween DOOffsetMin(RectTransform& rect, Vector2 endValue, float duration, bool snapping) {
    return Tweens::OffsetMin(rect, endValue, duration).SetSnapping(snapping);
}

Tween DOOffsetMax(RectTransform& rect, Vector2 endValue, float duration, bool snapping) {
    return Tweens::OffsetMax(rect, endValue, duration).SetSnapping(snapping);
}

void SetPivotWithoutMoving(RectTransform& rect, Vector2 pivot) {
    // The anchors' own share of the size moves with the pivot by itself.
    RectPlacement placement = rect.Placement();
    placement.anchoredPosition += (pivot - placement.pivot) * placement.sizeDelta;
    placement.pivot = pivot;
    rect.SetPlacement(placement);
}

void SetAnchorsWithoutMoving(RectTransform& rect, Vector2 min, Vector2 max, bool unclamped) {
    RectPlacement placement = rect.Placement();
    placement.anchorMin = unclamped ? min : glm::clamp(min, 0.0f, 1.0f);
    placement.anchorMax = glm::max(placement.anchorMin, unclamped ? max : glm::clamp(max, 0.0f, 1.0f));
    if (rect.Object().Parent()) {
        const Vector2 parentSize = GetParentRectTransform(rect).Size();
        const Vector2 minShift = (placement.anchorMin - rect.AnchorMin()) * parentSize;
        const Vector2 maxShift = (placement.anchorMax - rect.AnchorMax()) * parentSize;
        placement.anchoredPosition -= glm::mix(minShift, maxShift, placement.pivot);
        placement.sizeDelta -= maxShift - minShift;
    }
    rect.SetPlacement(placement);
}

void MatchAnchorsToSize(RectTransform& rect) {
    if (&GetRootRectTransform(rect) == &rect) {
        Logger::Error(
            fmt::format("Transform {} has no parent or it's parent is not a RectTransform", rect.Object().Name()),
            &rect);
        return;
    }
    const Rect& parent = GetParentRectTransform(rect).GetRect();
    rect.SetPlacement({
        .anchorMin = rect.AnchorMin() + RectExtensions::VectorToNormalizedVector(parent, rect.OffsetMin()),
        .anchorMax = rect.AnchorMax() + RectExtensions::VectorToNormalizedVector(parent, rect.OffsetMax()),
        .sizeDelta = Vector2(0),
    });
}

Rect GetScreenRect(const RectTransform& rect) {
    if (!rect.GetComponentInParent<Canvas>(Inactive::Include)) {
        throw InvalidOperationException(rect.Object().Path() + " is not in a canvas");
    }
    return rect.WorldRect();
}

float GetDistanceToPoint(const RectTransform& rect, Vector2 screenPosition) {
    return glm::distance(screenPosition, VectorExtensions::Clamp(screenPosition, GetScreenRect(rect)));
}

void SetScreenRect(RectTransform& rect, const Rect& place) {
    rect.SetAnchoredPosition(place.Center());
    rect.SetSize(place.Size());
}

}  // namespace Praxim::RectTransformExtensions
