/*
 * Turns the position changes of a ScrollView into two kinds of event. OnScrollRectEndReached fires
 * as the position reaches the end and then stays silent until Resett; OnScrollRectTopPull redraws
 * its icon and updates _isTriggered while the content is pulled down, but fires only when the drag
 * ends. Both find their view through OwnUnlessSet and subscribe in OnCreated.
 */
#include "app/shell/widgets/ScrollEnds.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

ScrollView& OwnUnlessSet(Ref<ScrollView>& field, Component& self) {
    // Written back through the reference, so a view once found is not looked up again. The object
    // must carry a ScrollView if the field is unset, because the result is dereferenced.
    if (!field) field = self.GetComponent<ScrollView>();
    return *field;
}

std::string Show(Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

}  // namespace

void OnScrollRectEndReached::Describe(TypeBuilder<OnScrollRectEndReached>& type) {
    type.Base<Component>()
        .Field("TraceLevel", &OnScrollRectEndReached::TraceLevel)
        .Field("IsActive", &OnScrollRectEndReached::IsActive)
        .Field("CheckVertical", &OnScrollRectEndReached::CheckVertical)
        .Field("CheckHorizontal", &OnScrollRectEndReached::CheckHorizontal)
        .Field("scrollRect", &OnScrollRectEndReached::scrollRect)
        .Field("OnEndReached", &OnScrollRectEndReached::onEndReached)
        .Method("Resett", &OnScrollRectEndReached::Resett);
}

void OnScrollRectEndReached::OnCreated() {
    isEndReached = false;
    OwnUnlessSet(scrollRect, *this).OnValueChanged().AddListener({this, &OnScrollRectEndReached::OnPositionChanged});
}

void OnScrollRectEndReached::OnPositionChanged(Vector2 position) {
    if (!IsActive || isEndReached) return;
    if (Allow(TraceLevel, DebugLevel::Info)) Log::Write(this, "Scroll Rect Position -> " + Show(position));
    const ScrollView& view = *scrollRect;
    // Past the bottom, or at the right end.
    if (CheckVertical && view.Vertical() && position.y < 0) {
        // Latched before the event goes out: a listener that moves the list does not set it off
        // again, and one that calls Resett is not overruled afterwards.
        isEndReached = true;
        onEndReached.Invoke();
    }
    // The right end counts within 0.0001 of 1, while the bottom needs a position below 0, so a
    // list that stops exactly at its bottom does not fire.
    if (CheckHorizontal && view.Horizontal() && std::abs(position.x - 1) < 1e-4f) {
        isEndReached = true;
        onEndReached.Invoke();
    }
}

void OnScrollRectTopPull::Describe(TypeBuilder<OnScrollRectTopPull>& type) {
    type.Base<Component>()
        .Field("TraceLevel", &OnScrollRectTopPull::TraceLevel)
        .Field("threshold", &OnScrollRectTopPull::threshold)
        .Field("refreshIcon", &OnScrollRectTopPull::refreshIcon)
        .Field("triggerWarning", &OnScrollRectTopPull::triggerWarning)
        .Field("refreshIconCanvasGroup", &OnScrollRectTopPull::refreshIconCanvasGroup)
        .Field("_scrollRect", &OnScrollRectTopPull::_scrollRect)
        .Field("onTopPull", &OnScrollRectTopPull::onTopPull);
}

ScrollView& OnScrollRectTopPull::View() {
    return OwnUnlessSet(_scrollRect, *this);
}

RectTransform& OnScrollRectTopPull::Container() {
    return View().GetRectTransform();
}

Ref<RectTransform> OnScrollRectTopPull::Content() {
    return View().Content();
}

void OnScrollRectTopPull::OnCreated() {
    ShowRefreshIcon(0, 0);
    View().OnValueChanged().AddListener({this, &OnScrollRectTopPull::OnPositionChanged});
}

void OnScrollRectTopPull::OnPositionChanged(Vector2 position) {
    const Ref<RectTransform> content = Content();
    if (!content) return;
    const float y = content->AnchoredPosition().y;
    if (Allow(TraceLevel, DebugLevel::Verbose)) {
        Log::Write(this, "Content.anchoredPosition -> " + Show(content->AnchoredPosition()) +
                             " - Scroll Rect Position -> " + Show(position));
    }
    // The content rises as the list scrolls down; below its rest at the top, it is being pulled.
    if (y > 0) return;
    if (y != 0) ShowRefreshIcon(std::abs(y), y);
    // At rest y is 0, which clears the trigger; a pull of exactly the threshold is not yet enough.
    _isTriggered = std::abs(y) > threshold;
    if (triggerWarning) triggerWarning->SetActive(_isTriggered);
}

void OnScrollRectTopPull::ShowRefreshIcon(float absolute, float amount) {
    // A pull of 90 against a threshold of 180 gives 0.5: the icon is half filled, half opaque and
    // turned by -90 degrees. The share is not capped here and passes 1 beyond the threshold. A
    // threshold of 0 gives 0 instead of a division by zero.
    const float share = threshold > 0 ? absolute / threshold : 0;
    if (refreshIcon) {
        refreshIcon->GetRectTransform().SetLocalEulerAngles({0, 0, amount});
        refreshIcon->SetFillAmount(share);
    }
    if (refreshIconCanvasGroup) refreshIconCanvasGroup->SetAlpha(share);
}

void OnScrollRectTopPull::OnEndDrag(const PointerData&) {
    // Judged by the last position change, so a pull eased back to within the threshold before
    // release fires nothing.
    if (_isTriggered) onTopPull.Invoke();
}

}  // namespace Praxim
