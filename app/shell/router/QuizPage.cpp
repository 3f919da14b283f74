/*
 * Switches a page on and off and slides it in from one side of the screen. Activate and Deactivate
 * share the pending switch-off, so each first cancels a wait that is still running. Both end by
 * calling the subclass's hook at once, even when the object itself is switched off only later.
 */
#include "app/shell/router/QuizPage.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void QuizPage::Describe(TypeBuilder<QuizPage>& type) {
    type.Base<ObservableBehaviour>()
        .Field("TopBarState", &QuizPage::topBarState)
        .Field("startActive", &QuizPage::startActive)
        .Field("showBackButton", &QuizPage::showBackButton)
        .Field("showBottomBar", &QuizPage::showBottomBar)
        .Field("isNavigateable", &QuizPage::isNavigateable)
        .Field("canvasGroup", &QuizPage::canvasGroup)
        .Method("Refresh", &QuizPage::Refresh);
}

void PageTemplate::Describe(TypeBuilder<PageTemplate>& type) {
    type.Base<QuizPage>();
}

std::string QuizPage::PageName() const {
    // Compares the exact class: plain templates share one class, so only their objects' names tell
    // them apart.
    if (GetType() == TypeOf<PageTemplate>()) return Object().Name();
    return GetType().Name();
}

CanvasGroup& QuizPage::GetCanvasGroup() {
    // The field may be left unset: the first use finds or adds the component and keeps it.
    if (!canvasGroup) canvasGroup = Object().GetOrAddComponent<CanvasGroup>();
    return *canvasGroup;
}

void QuizPage::Activate(OffscreenPosition position, float moveTime) {
    // A page that comes back before its last blend is over must not be switched off by it.
    if (pendingDeactivation) pendingDeactivation->Cancel();
    pendingDeactivation = nullptr;
    sliding.Kill();

    Object().SetActive(true);
    GetCanvasGroup().SetAlpha(1);
    if (position != OffscreenPosition::None) {
        RectTransform& rect = GetRectTransform();
        // The offset is one full page size: a page 1080 wide coming from the Right starts at x =
        // 1080 and moves to 0.
        const Vector2 size = rect.Size();
        Vector2 start{};
        switch (position) {
            case OffscreenPosition::Right: start = {size.x, 0}; break;
            case OffscreenPosition::Left: start = {-size.x, 0}; break;
            case OffscreenPosition::Bottom: start = {0, size.y}; break;
            case OffscreenPosition::Top: start = {0, -size.y}; break;
            case OffscreenPosition::None: break;
        }
        rect.SetAnchoredPosition(start);
        sliding = Tweens::AnchoredPosition(rect, {0, 0}, moveTime).SetEase(Ease::OutCubic);
    }
    OnActivated();
}

void QuizPage::Deactivate(float blendTime) {
    if (pendingDeactivation) pendingDeactivation->Cancel();
    pendingDeactivation = nullptr;
    if (blendTime <= 0) {
        sliding.Kill();
        // Activate sets the alpha back to 1 when the page returns.
        GetCanvasGroup().SetAlpha(0);
        Object().SetActive(false);
    } else {
        // The alpha is left as it is during the wait.
        pendingDeactivation = Execute::Delayed(blendTime, {this, [this] { Object().SetActive(false); }});
    }
    OnDeactivated();
}

}  // namespace Praxim
