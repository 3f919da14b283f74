/*
 * Gathers small, independent widgets for pages: button dressing, start-up switches, a snapping
 * carousel and a pinch zoom. The carousel has the most state: OnBeginDrag opens a drag, OnUpdate
 * follows the page under the view while it lasts, and OnEndDrag closes it and picks the page that
 * SnapTo scrolls to. PinchZoom keeps no gesture state and works from the current input.
 */
#include "app/shell/widgets/PageWidgets.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/SoftShadow.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/ui/theme/Theme.h"

namespace Praxim {

void TwoTextButton::Describe(TypeBuilder<TwoTextButton>& type) {
    type.Base<Component>()
        .Field("mainText", &TwoTextButton::mainText)
        .Field("secText", &TwoTextButton::secText)
        .Field("btn", &TwoTextButton::btn);
}

void TwoTextButton::Init(const std::string& mainString, const std::string& secString, Action onClick) {
    if (mainText && !mainString.empty()) mainText->SetText(mainString);
    if (secText && !secString.empty()) secText->SetText(secString);
    if (!btn) return;
    // Clearing first keeps a repeated Init from stacking actions; a null action leaves the button
    // with no listeners.
    btn->OnClick().RemoveAllListeners();
    if (onClick) btn->OnClick().AddListener(std::move(onClick));
}

void ThemedButton::Describe(TypeBuilder<ThemedButton>& type) {
    type.Base<Component>()
        .Field("backgroundImage", &ThemedButton::backgroundImage)
        .Field("frameImage", &ThemedButton::frameImage)
        .Field("shadow", &ThemedButton::shadow)
        .Field("invertedButtons", &ThemedButton::invertedButtons)
        .Method("UpdateFromTheme", &ThemedButton::UpdateFromTheme);
}

void ThemedButton::UpdateFromTheme(bool inverted) {
    invertedButtons = inverted;
    if (backgroundImage) {
        // Zero alpha leaves the inverted button without a fill until the pointer enters. Its
        // ThemedElement is switched off in that form, where the hover handlers set the alpha.
        backgroundImage->SetColor({0.4f, 0.4f, 0.4f, 0});
        if (const auto themer = backgroundImage->GetComponent<ThemedElement>()) themer->SetEnabled(!inverted);
    }
    if (frameImage) frameImage->Object().SetActive(inverted);
    if (shadow) shadow->Object().SetActive(!inverted);
}

void ThemedButton::OnPointerEnter(const PointerData&) {
    if (invertedButtons && backgroundImage) backgroundImage->SetColor(backgroundImage->GetColor().WithAlpha(0.2f));
}

void ThemedButton::OnPointerExit(const PointerData&) {
    if (invertedButtons && backgroundImage) backgroundImage->SetColor(backgroundImage->GetColor().WithAlpha(0));
}

void ClearTextOnAwake::Describe(TypeBuilder<ClearTextOnAwake>& type) {
    type.Base<Component>();
}

void ClearTextOnAwake::OnCreated() {
    if (const auto text = GetComponent<TextGraphic>()) text->SetText("");
}

void ShowOnDebug::Describe(TypeBuilder<ShowOnDebug>& type) {
    type.Base<Component>();
}

bool ShowOnDebug::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void ShowOnDebug::OnFirstFrame() {
    Object().SetActive(IsDevelopmentBuild());
}

void PageCarousel::Describe(TypeBuilder<PageCarousel>& type) {
    type.Base<Component>()
        .Field("pages", &PageCarousel::pages)
        .Field("scrollRect", &PageCarousel::scrollRect)
        .Field("currentPageIndex", &PageCarousel::currentPageIndex);
}

void PageCarousel::OnFirstFrame() {
    // It hears the drags beside the scroll view, on the view's object; the pages lie in the view's content.
    containerTransform = scrollRect && scrollRect->Content() ? scrollRect->Content() : Ref(GetRectTransform());
}

void PageCarousel::OnBeginDrag(const PointerData&) {
    isDragging = true;
}

void PageCarousel::OnDrag(const PointerData&) {}

float PageCarousel::ContainerWidth() const {
    return containerTransform ? containerTransform->Size().x : GetRectTransform().Size().x;
}

void PageCarousel::OnUpdate() {
    if (!isDragging || !scrollRect) return;
    // Turns the normalised position into a distance along the content; the page whose span holds
    // it is current. With three pages of 1000 in a content of 3000, position 0.5 reaches 1500,
    // past the first edge at 1000 and short of the second at 2000, so the index is 1.
    const float reached = scrollRect->HorizontalPosition() * ContainerWidth();
    float rightEdge = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (pages[i]) rightEdge += pages[i]->Size().x;
        if (rightEdge >= reached) {
            currentPageIndex = i;
            return;
        }
    }
}

void PageCarousel::OnEndDrag(const PointerData&) {
    // Ending the drag stops OnUpdate from changing the index while the snap runs.
    isDragging = false;
    if (!scrollRect) return;
    const float velocity = scrollRect->Velocity().x;
    const int last = static_cast<int>(pages.size()) - 1;
    // A negative velocity moves the content left, towards later pages. A fast swipe beyond the
    // first or last page starts no snap.
    if (velocity < -SwipeSpeed) {
        if (currentPageIndex < last) SnapTo(currentPageIndex + 1);
    } else if (velocity > SwipeSpeed) {
        if (currentPageIndex > 0) SnapTo(currentPageIndex - 1);
    } else {
        SnapTo(currentPageIndex);
    }
}

void PageCarousel::SnapTo(int page) {
    float before = 0;
    for (int i = 0; i < page && i < static_cast<int>(pages.size()); ++i) {
        if (pages[i]) before += pages[i]->Size().x;
    }
    // Position 1 shows the end of the content, so the scrollable range is the content less one
    // view, for which the last page's width stands. Three pages of 1000 leave 2000, and page 1
    // lies at 1000 / 2000 = 0.5. A range of zero or less gives 0 and avoids the division.
    const float lastWidth = !pages.empty() && pages.back() ? pages.back()->Size().x : 0;
    const float range = ContainerWidth() - lastWidth;
    const float target = range > 0 ? before / range : 0;
    // The snap takes over from the fling.
    scrollRect->SetVelocity({0, 0});
    Tweens::To(scrollRect, &ScrollView::HorizontalPosition, &ScrollView::SetHorizontalPosition, target, SnapSeconds);
}

void PinchZoom::Describe(TypeBuilder<PinchZoom>& type) {
    type.Base<Component>().Field("zoomSpeed", &PinchZoom::zoomSpeed);
}

void PinchZoom::OnUpdate() {
    const Input& input = Input::Current();
    float factor = 1;
    if (const auto touches = input.Touches(); touches.size() == 2) {
        // Position less delta is where each finger was before this movement. Fingers that spread
        // from 100 to 120 apart give 1 + 20 * 0.005 = 1.1 at the default speed.
        const float before =
            glm::distance(touches[0].Position - touches[0].Delta, touches[1].Position - touches[1].Delta);
        const float now = glm::distance(touches[0].Position, touches[1].Position);
        factor = 1 - (before - now) * zoomSpeed;
    } else if (input.IsHeld(MouseButton::Right)) {
        factor = 1 + zoomSpeed;
    } else if (input.IsHeld(MouseButton::Middle)) {
        factor = 1 - zoomSpeed;
    } else {
        return;
    }
    const float scale = std::clamp(GetRectTransform().LocalScale().x * factor, MinScale, MaxScale);
    GetRectTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace Praxim
