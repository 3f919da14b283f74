/*
 * Turns a scroll view's normalized position into edge events and into the opacity of an element.
 * The helper listens to the view, publishes the position and passes each edge a yes or no; the
 * edge keeps its own state and raises events when that changes or when forced. An optional check
 * in the helper's update also watches whether the view scrolls in either direction. The fader
 * works apart from the helper, with its own listener on the view.
 */
#include "framework/ui/components/ScrollRectEdgeEvents.h"

#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void ScrollRectEventHelper::ScrollRectEdgeEvents::Describe(TypeBuilder<ScrollRectEdgeEvents>& type) {
    type.Field("onScrolledToEdge", &ScrollRectEdgeEvents::onScrolledToEdge)
        .Field("onScrolledFromEdge", &ScrollRectEdgeEvents::onScrolledFromEdge)
        .Field("onScrolledToEdgeChanged", &ScrollRectEdgeEvents::onScrolledToEdgeChanged);
}

// The state is stored before the events go out, so a listener that asks IsAtEdge gets the new
// answer. The event with the bool comes first, then the one for reaching or leaving.
void ScrollRectEventHelper::ScrollRectEdgeEvents::UpdateState(bool newState, bool force) {
    if (newState == currentState && !force) return;
    currentState = newState;
    onScrolledToEdgeChanged.Invoke(newState);
    (newState ? onScrolledToEdge : onScrolledFromEdge).Invoke();
}

void ScrollRectEventHelper::Describe(TypeBuilder<ScrollRectEventHelper>& type) {
    using Self = ScrollRectEventHelper;
    type.Base<ObservableBehaviour>()
        .Field("scrollRect", &Self::scrollRect)
        .Field("normalizedTolerance", &Self::normalizedTolerance)
        .Field("topEdge", &Self::topEdge)
        .Field("bottomEdge", &Self::bottomEdge)
        .Field("leftEdge", &Self::leftEdge)
        .Field("rightEdge", &Self::rightEdge)
        .Field("useScrollbarDetection", &Self::useScrollbarDetection)
        .Property("NormalizedVerticalPosition", &Self::NormalizedVerticalPosition)
        .Property("NormalizedHorizontalPosition", &Self::NormalizedHorizontalPosition);
}

ScrollRectEventHelper::ScrollRectEventHelper() = default;
ScrollRectEventHelper::~ScrollRectEventHelper() = default;

void ScrollRectEventHelper::OnCreated() {
    if (!scrollRect) scrollRect = GetComponent<ScrollView>();
    if (!scrollRect) Logger::Warning("Required component missing ScrollView", this);
}

void ScrollRectEventHelper::OnEnabled() {
    // This looks once more, for a view that was not there at creation. Without one nothing is
    // scheduled and no listener is added.
    if (!scrollRect) scrollRect = GetComponent<ScrollView>();
    if (!scrollRect) return;
    scrollRect->OnValueChanged().RemoveListener({this, &ScrollRectEventHelper::OnScrollChanged});
    scrollRect->OnValueChanged().AddListener({this, &ScrollRectEventHelper::OnScrollChanged});
    // Enabled in frame 10, the edges are judged in the first update from frame 11 on. A value of
    // -1 means that no such judgement is waiting.
    injectFrame = Time::FrameCount() + 1;
}

void ScrollRectEventHelper::OnDisabled() {
    if (scrollRect) scrollRect->OnValueChanged().RemoveListener({this, &ScrollRectEventHelper::OnScrollChanged});
}

void ScrollRectEventHelper::OnUpdate() {
    if (injectFrame >= 0 && Time::FrameCount() >= injectFrame && scrollRect) {
        injectFrame = -1;
        OnScrollChanged(scrollRect->NormalizedPosition());
    }
    if (!useScrollbarDetection) return;
    if (!scrollRect) {
        // Forgetting the vertical state makes a vertically scrolling view that turns up later
        // count as a change, so its edges are judged again.
        hadVerticalScrollbar = false;
        return;
    }
    if (!hasScrollbarState || scrollRect->Vertical() != hadVerticalScrollbar) {
        hadVerticalScrollbar = scrollRect->Vertical();
        OnVerticalScrollbarChanged(hadVerticalScrollbar);
    }
    if (!hasScrollbarState || scrollRect->Horizontal() != hadHorizontalScrollbar) {
        hadHorizontalScrollbar = scrollRect->Horizontal();
        OnHorizontalScrollbarChanged(hadHorizontalScrollbar);
    }
    // Set only after both checks, so that the first pass judges both directions even where the
    // view's setting equals the initial false.
    hasScrollbarState = true;
}

void ScrollRectEventHelper::OnScrollChanged(Vector2 position) {
    if (Allow(DebugFilter(), DebugLevel::Verbose)) {
        Logger::Info(fmt::format("OnScrollChanged:({}, {})", position.x, position.y), this);
    }
    normalizedScrollPos = position;
    normalizedVerticalPosition.Set(position.y);
    normalizedHorizontalPosition.Set(position.x);
    const Vector2 tolerance = Tolerance();
    // With a tolerance of 0.05 the top counts as reached from 0.95 up and the bottom from 0.05
    // down. Nothing is forced, so scrolling on within the same zone raises no further events.
    topEdge.UpdateState(position.y >= 1 - tolerance.y, false);
    bottomEdge.UpdateState(position.y <= tolerance.y, false);
    leftEdge.UpdateState(position.x <= tolerance.x, false);
    rightEdge.UpdateState(position.x >= 1 - tolerance.x, false);
}

void ScrollRectEventHelper::OnVerticalScrollbarChanged(bool vertical) {
    // A view that does not scroll vertically has nothing beyond its top or bottom, so both count
    // as reached.
    if (!vertical || !scrollRect) {
        topEdge.UpdateState(true, true);
        bottomEdge.UpdateState(true, true);
        return;
    }
    const float position = scrollRect->VerticalPosition(), tolerance = Tolerance().y;
    topEdge.UpdateState(position >= 1 - tolerance, true);
    bottomEdge.UpdateState(position <= tolerance, true);
}

void ScrollRectEventHelper::OnHorizontalScrollbarChanged(bool horizontal) {
    // The visible share need only be within a hundredth of 1, which absorbs rounding in the
    // layout: 0.995 fits, 0.8 does not.
    const bool fits = !horizontal || !scrollRect || std::abs(scrollRect->VisibleShare().x - 1) < 0.01f;
    leftEdge.UpdateState(fits, true);
    rightEdge.UpdateState(fits, true);
}

void ScrollRectEdgeElementFader::Describe(TypeBuilder<ScrollRectEdgeElementFader>& type) {
    using Self = ScrollRectEdgeElementFader;
    type.Base<Component>()
        .Field("scrollRect", &Self::scrollRect)
        .Field("scrollOffset", &Self::scrollOffset)
        .Field("edge", &Self::edge)
        .Field("fadeBehavior", &Self::fadeBehavior);
}

ScrollRectEdgeElementFader::ScrollRectEdgeElementFader() = default;
ScrollRectEdgeElementFader::~ScrollRectEdgeElementFader() = default;

void ScrollRectEdgeElementFader::OnCreated() {
    if (!scrollRect) scrollRect = GetComponentInParent<ScrollView>();
    if (scrollRect) scrollRect->OnValueChanged().AddListener({this, &ScrollRectEdgeElementFader::OnScrolled});
}

void ScrollRectEdgeElementFader::OnEnabled() {
    // The view may have moved while the element was disabled, so its opacity is taken from the
    // present position and not from the last event.
    if (scrollRect) OnScrolled(scrollRect->NormalizedPosition());
}

void ScrollRectEdgeElementFader::OnScrolled(Vector2 position) {
    const float offset = scrollOffset.y;
    // The offset is a share of the scroll range, not a length. With 0.1 at the top, a position of
    // 0.95 gives 0.5 and 1 gives 1; at the bottom, 0.025 gives 0.75 and 0 gives 1.
    const float t =
        edge == ElementPosition::TopEdge ? InverseLerp(1 - offset, 1, position.y) : InverseLerp(offset, 0, position.y);
    // This keeps the result for the position alone. CheckScrollbarSize may then set another alpha
    // without changing it, so Value can differ from what is shown.
    value = fadeBehavior == FadeSetting::FadeInAtEdges ? t : 1 - t;
    SetAlpha(value);
    // A scroll view tells its position as it lays out, after the frame's update: content that nearly fits rests as at
    // an edge from then on too, rather than showing its mark until the next update.
    CheckScrollbarSize();
}

void ScrollRectEdgeElementFader::CheckScrollbarSize() {
    if (scrollRect && scrollRect->VisibleShare().y > NearlyFits) {
        // These are the alphas that OnScrolled reaches right at the edge, where t is 1: fading in
        // gives 1, fading out 0. A visible share of 0.95 is above the limit and gets them wherever
        // the content stands.
        SetAlpha(fadeBehavior == FadeSetting::FadeOutAtEdges ? 0 : 1);
    }
}

void ScrollRectEdgeElementFader::SetAlpha(float alpha) {
    if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace Praxim
