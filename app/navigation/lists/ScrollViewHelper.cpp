/*
 * Shows up to four arrows on a scroll view and flings the content when one is tapped. On the first
 * frame the arrows are wired, hidden and given their first state; after that, each scroll that
 * really moves the content leads to UpdateHints, which compares sizes and reads the normalized
 * position, where 0 is the left or bottom end and 1 the right or top. A resize that leaves the
 * content in place does not pass OnScrolled, so whoever causes one calls UpdateHints.
 */
#include "app/navigation/lists/ScrollViewHelper.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Praxim {

namespace {

constexpr float FlingSpeed = 3000;

/// The content's place in the world, which tells whether a scroll moved it.
Matrix4 ContentPlacement(const ScrollView& view) {
    const Ref<RectTransform> content = view.Content();
    return content ? content->LocalToWorld() : Matrix4(1);
}

}  // namespace

void ScrollViewHelper::Describe(TypeBuilder<ScrollViewHelper>& type) {
    type.Base<Component>()
        .Field("scrollRect", &ScrollViewHelper::scrollRect)
        .Field("upScrollHint", &ScrollViewHelper::upScrollHint)
        .Field("downScrollHint", &ScrollViewHelper::downScrollHint)
        .Field("leftScrollHint", &ScrollViewHelper::leftScrollHint)
        .Field("rightScrollHint", &ScrollViewHelper::rightScrollHint)
        .Method("UpdateHints", &ScrollViewHelper::UpdateHints)
        .Method("OnScrollUp", &ScrollViewHelper::OnScrollUp)
        .Method("OnScrollDown", &ScrollViewHelper::OnScrollDown)
        .Method("OnScrollLeft", &ScrollViewHelper::OnScrollLeft)
        .Method("OnScrollRight", &ScrollViewHelper::OnScrollRight);
}

Ref<ScrollView> ScrollViewHelper::ScrollRect() {
    // A view found once is kept; while there is none, each call searches again.
    if (!scrollRect) scrollRect = GetComponentInParent<ScrollView>(Inactive::Include);
    return scrollRect;
}

void ScrollViewHelper::OnFirstFrame() {
    const Ref<ScrollView> view = ScrollRect();
    // Recorded before listening starts, so that a first event without movement is ignored.
    if (view) old = ContentPlacement(*view);
    const auto wire = [this](const Ref<RectTransform>& hint, void (ScrollViewHelper::*handler)()) {
        if (!hint) return;
        if (const auto button = hint->GetComponent<Button>()) button->OnClick().AddListener({this, handler});
        // Hidden up front, because UpdateHints returns early without a view or content and would
        // leave the arrow as it was.
        Show(hint, false);
    };
    wire(upScrollHint, &ScrollViewHelper::OnScrollUp);
    wire(downScrollHint, &ScrollViewHelper::OnScrollDown);
    wire(leftScrollHint, &ScrollViewHelper::OnScrollLeft);
    wire(rightScrollHint, &ScrollViewHelper::OnScrollRight);
    if (view) view->OnValueChanged().AddListener({this, &ScrollViewHelper::OnScrolled});
    UpdateHints();
}

void ScrollViewHelper::UpdateHints() {
    const Ref<ScrollView> view = ScrollRect();
    const Ref<RectTransform> content = view ? view->Content() : nullptr;
    if (!content) return;
    const Vector2 area = ContainerRect().Size();
    const Vector2 size = content->Size();
    const Vector2 position = view->NormalizedPosition();

    // Content that fits exactly gets no arrows, since the comparison is strict.
    if (view->Vertical() && size.y > area.y) {
        // At 0.01 only the up arrow shows, at 0.5 both, at 0.99 only the down arrow: within 0.02
        // of an end counts as being there.
        ShowScrollUp(position.y > 0.02f ? position.y < 0.98f : true);
        ShowScrollDown(position.y > 0.02f);
    } else {
        ShowScrollUp(false);
        ShowScrollDown(false);
    }
    if (view->Horizontal() && size.x > area.x) {
        ShowScrollRight(position.x > 0.02f ? position.x < 0.98f : true);
        ShowScrollLeft(position.x > 0.02f);
    } else {
        ShowScrollRight(false);
        ShowScrollLeft(false);
    }
}

void ScrollViewHelper::OnScrolled(Vector2 /*pos*/) {
    const Matrix4 placement = ContentPlacement(*ScrollRect());
    if (placement == old) return;
    UpdateHints();
    old = placement;
}

void ScrollViewHelper::OnScrollRight() {
    ScrollView& view = *ScrollRect();
    // A fling from the very edge starts just inside it. The negative speed moves the content left,
    // which brings its right part into view.
    if (view.HorizontalPosition() <= 0) view.SetHorizontalPosition(0.01f);
    view.SetVelocity({-FlingSpeed, 0});
}

void ScrollViewHelper::OnScrollLeft() {
    ScrollView& view = *ScrollRect();
    if (view.HorizontalPosition() >= 1) view.SetHorizontalPosition(0.99f);
    view.SetVelocity({FlingSpeed, 0});
}

void ScrollViewHelper::OnScrollUp() {
    ScrollView& view = *ScrollRect();
    // The position counts from the bottom, so 0 is the end that this fling leaves; the content
    // itself moves down.
    if (view.VerticalPosition() <= 0) view.SetVerticalPosition(0.01f);
    view.SetVelocity({0, -FlingSpeed});
}

void ScrollViewHelper::OnScrollDown() {
    ScrollView& view = *ScrollRect();
    if (view.VerticalPosition() >= 1) view.SetVerticalPosition(0.99f);
    view.SetVelocity({0, FlingSpeed});
}

void ScrollViewHelper::Show(const Ref<RectTransform>& hint, bool show) {
    // Scrolling calls this over and over, so the object is touched only when its state changes.
    if (hint && hint->Object().ActiveSelf() != show) hint->Object().SetActive(show);
}

}  // namespace Praxim
