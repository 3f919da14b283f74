/*
 * Scrolls content by moving its anchored position within the viewport, with a ScrollAxis for each
 * direction doing the arithmetic. The content's own rectangle is the source of truth: Measure
 * turns it into offset, range and view size, and Change loads these into an axis, lets a gesture
 * or jump alter it, and writes the difference back. Drags move the content as they come, while the
 * wheel and a released drag leave Pending or Velocity for OnLateUpdate to play out. That update
 * also raises onValueChanged when the geometry differs from the last announced.
 */
#include "engine/ui/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/ui/events/HitArea.h"
#include "engine/ui/graphics/Masks.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/widgets/ScrollIndicator.h"

namespace Praxim {
namespace {

/// Above this speed a press only stops the glide.
constexpr float CatchingSpeed = 200;
constexpr float TopSpeed = 16000;
/// Differences below this are rounding.
constexpr float Tolerance = 0.02f;

}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Base<Component>()
        .Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("elastic", &ScrollView::elastic)
        .Field("inertia", &ScrollView::inertia)
        .Field("wheelStep", &ScrollView::wheelStep)
        .Field("indicatorColor", &ScrollView::indicatorColor)
        .Field("indicator", &ScrollView::indicator)
        .Field("onValueChanged", &ScrollView::onValueChanged)
        .Property("HorizontalPosition", &ScrollView::HorizontalPosition, &ScrollView::SetHorizontalPosition)
        .Property("VerticalPosition", &ScrollView::VerticalPosition, &ScrollView::SetVerticalPosition)
        .Method("StopMovement", &ScrollView::StopMovement);
}

Ref<RectTransform> ScrollView::Content() const {
    // Until OnCreated has stored the first child, it is looked up here, so that measuring works
    // before then too.
    if (content || IsCreated() || Object().ChildCount() == 0) return content;
    return Object().Child(0).GetRectTransform();
}

RectTransform& ScrollView::Viewport() const {
    const Ref<RectTransform> moved = Content();
    return moved ? moved->Object().Parent()->GetRectTransform() : GetRectTransform();
}

Vector2 ScrollView::NormalizedPosition() const {
    const auto [offset, range, viewSize] = Measure();
    // Stands in where the range is 0 and a division would fail: the top left, or the opposite end
    // while fitting content is stretched that way.
    const Vector2 whenFitting{offset.x > 0 ? 1 : 0, offset.y < 0 ? 0 : 1};
    return {range.x > 0 ? offset.x / range.x : whenFitting.x, range.y > 0 ? offset.y / range.y : whenFitting.y};
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
    SetPosition(0, value.x);
    SetPosition(1, value.y);
}

Vector2 ScrollView::VisibleShare() const {
    const Geometry geometry = Measure();
    // The lower bound keeps a view of no size from dividing 0 by 0. A view of 500 with a range of
    // 1500 gives 0.25.
    const Vector2 view = glm::max(geometry.viewSize, Tolerance);
    return view / (view + geometry.range);
}

void ScrollView::SetVelocity(Vector2 value) {
    for (const int axis : {0, 1}) {
        const bool moves = Scrolls(axis) && std::isfinite(value[axis]);
        // The content moves against the offset, hence the sign, which Velocity() turns back.
        axes[axis].Velocity = moves ? std::clamp(-value[axis], -TopSpeed, TopSpeed) : 0;
    }
}

void ScrollView::StopMovement() {
    for (ScrollAxis& axis : axes) axis.Stop();
}

void ScrollView::Reveal(const RectTransform& part) {
    Layout::RebuildNow();
    const Rect view = Viewport().WorldRect();
    const Rect wanted = part.WorldRect();
    // A part reaching 50 above the view raises the vertical offset by 50, which lowers the content
    // as much. For a part that sticks out on both sides the two excesses are subtracted: 30 above
    // and 10 below move it by 20, leaving 20 out on each side minus nothing more than that
    // balance.
    const Vector2 way = ToLocal(glm::max(wanted.Max() - view.Max(), 0.0f) - glm::max(view.Min() - wanted.Min(), 0.0f));
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) Change(axis, [&](ScrollAxis& state) { state.JumpTo(state.Offset + way[axis]); });
    }
}

bool ScrollView::InterceptsPress(const PointerData&) {
    if (isDragging) return true;
    // The speed has to be read before StopMovement clears it.
    const bool wasGliding = glm::length(Velocity()) > CatchingSpeed;
    StopMovement();
    return wasGliding;
}

bool ScrollView::WantsDrag(const PointerData& pointer) const {
    return CanScroll(pointer.HasMovedSideways() ? 0 : 1);
}

void ScrollView::OnBeginDrag(const PointerData&) {
    isDragging = true;
}

void ScrollView::OnDrag(const PointerData& pointer) {
    if (!isDragging) return;
    const Vector2 way = ToLocal(pointer.Delta);
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) Change(axis, [&](ScrollAxis& state) { state.Pull(-way[axis], elastic); });
    }
    // This does not move the content during the drag, since OnLateUpdate advances no axis until it
    // ends; it keeps Velocity() current.
    SetVelocity(ToLocal(pointer.Velocity));
}

void ScrollView::OnEndDrag(const PointerData& pointer) {
    // A drag that OnDisabled has already cancelled ends here without starting a glide.
    if (!std::exchange(isDragging, false)) return;
    SetVelocity(inertia ? ToLocal(pointer.Velocity) : Vector2());
    for (ScrollAxis& axis : axes) {
        // Equal signs mean that the content is stretched and still heading outwards. Without that
        // speed the spring pulls it straight back.
        if (axis.Overshoot() * axis.Velocity > 0) axis.Velocity = 0;
    }
}

bool ScrollView::OnWheel(const PointerData& pointer) {
    Vector2 notches = pointer.Wheel;
    // Most mice have one wheel. It moves a sideways list too, unless it is needed for the page around that.
    const auto scrollsVertically = [](const Ref<ScrollView>& view) { return view->CanScroll(1); };
    if (notches.x == 0 && std::ranges::none_of(GetComponentsInParent<ScrollView>(), scrollsVertically)) {
        // A notch down, y = -1, becomes x = 1 and asks for 180 units to the right at the default
        // step.
        notches = {-notches.y, 0};
    }

    bool moves = false;
    for (const int axis : {0, 1}) {
        // Turn adds to Pending and leaves the offset alone, so the content itself moves in later
        // updates. At the end of the range nothing is added, and the result stays false.
        if (Scrolls(axis)) Change(axis, [&](ScrollAxis& state) { moves |= state.Turn(notches[axis] * wheelStep); });
    }
    return moves;
}

void ScrollView::OnCreated() {
    if (!content && Object().ChildCount() > 0) content = Object().Child(0).GetRectTransform();
    HitArea::Ensure(Object());
    if (!Viewport().GetComponent<ShapeMask>()) Viewport().Object().GetOrAddComponent<RectMask>();

    if (!content || content->Placement() != RectPlacement::Stretched()) return;
    // With the pivot at the top left, a change of size extends the content to the right and
    // downwards, and its top left corner stays put.
    content->SetPivot({0, 1});
    if (content->GetComponent<ContentSizeFitter>() || content->GetComponent<AspectRatioFitter>()) return;
    using Fit = ContentSizeFitter::Fit;
    const auto fitter = content->Object().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontal(horizontal ? Fit::AtLeastParent : Fit::None);
    fitter->SetVertical(vertical ? Fit::AtLeastParent : Fit::None);
}

void ScrollView::OnDisabled() {
    isDragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    if (!content) return;
    bool isMoving = isDragging;
    for (const int axis : {0, 1}) {
        if (isDragging || !Scrolls(axis)) continue;
        // Must be read before Change loads the new geometry. Content that has just shrunk would
        // otherwise count as stretched and spring back instead of being clamped.
        const bool wasAtRest = axes[axis].IsAtRest();
        Change(axis, [&](ScrollAxis& state) {
            // Content that has shrunk or been moved by code is put right at once; only a gesture makes it spring.
            wasAtRest ? state.Clamp() : state.Advance(Time::UnscaledDeltaTime(), elastic);
        });
        isMoving |= !wasAtRest;
    }
    if (isMoving) ShowIndicator();
    if (const Geometry now = Measure(); std::exchange(announced, now) != now)
        onValueChanged.Invoke(NormalizedPosition());
}

ScrollView::Geometry ScrollView::Measure() const {
    const Ref<RectTransform> moved = Content();
    if (!moved) return {};
    const Rect view = Viewport().GetRect();
    const Vector2 size = moved->Size() * Vector2(moved->LocalScale());
    // Content smaller than the view rests where its pivot says.
    const Vector2 low = Vector2(moved->LocalPosition()) - glm::max(size, view.Size()) * moved->Pivot();

    Geometry geometry{view.Min() - low, size - view.Size(), view.Size()};
    for (const int axis : {0, 1}) {
        float& offset = geometry.offset[axis];
        float& range = geometry.range[axis];
        if (!std::isfinite(offset + range)) return {};
        // Snapping to 0 and to the range lets the exact comparisons in Overshoot and IsAtRest
        // hold. The margin grows with the content, as float errors do: 0.03 at 10000 units.
        const float rounding = Tolerance + size[axis] * 1e-6f;
        if (range < rounding) range = 0;
        if (std::abs(offset) < rounding) offset = 0;
        if (std::abs(offset - range) < rounding) offset = range;
    }
    return geometry;
}

void ScrollView::Change(int axis, FunctionRef<void(ScrollAxis&)> change) {
    const Geometry geometry = Measure();
    ScrollAxis& state = axes[axis];
    state.Offset = geometry.offset[axis];
    state.Range = geometry.range[axis];
    state.ViewSize = geometry.viewSize[axis];
    change(state);

    const Ref<RectTransform> moved = Content();
    // An unchanged offset leaves the position untouched, including any rounding that Measure
    // smoothed over. A NaN from a caller passes through the clamp in JumpTo and is stopped here.
    if (!moved || state.Offset == geometry.offset[axis] || !std::isfinite(state.Offset)) return;
    Vector2 position = moved->AnchoredPosition();
    // Only the difference is applied, so an offset going from 100 to 130 moves the content by -30
    // whatever its anchors are.
    position[axis] += geometry.offset[axis] - state.Offset;
    moved->SetAnchoredPosition(position);
}

void ScrollView::SetPosition(int axis, float value) {
    // The range that Change measures has to be that of the current layout, because the value is a
    // fraction of it: 0.25 of 400 jumps to 100.
    Layout::RebuildNow();
    Change(axis, [value](ScrollAxis& state) { state.JumpTo(value * state.Range); });
}

Vector2 ScrollView::ToLocal(Vector2 screenVector) const {
    return Viewport().InverseTransformVector({screenVector, 0});
}

void ScrollView::ShowIndicator() {
    if (indicatorColor.a <= 0) return;
    if (!indicator) indicator = ScrollIndicator::Create(Viewport().Object(), indicatorColor);
    indicator->Show(axes);
}

}  // namespace Praxim
