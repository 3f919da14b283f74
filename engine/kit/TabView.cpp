#include "engine/kit/TabView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/kit/Swipe.h"
#include "engine/ui/events/HitArea.h"
#include "engine/ui/graphics/Masks.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Anchoring.h"
#include "engine/ui/widgets/Button.h"

namespace Praxim {

void TabPage::Describe(TypeBuilder<TabPage>& type) {
    type.Base<Component>().Field("title", &TabPage::title, &TabPage::SetTitle);
}

void TabPage::SetTitle(std::string value) {
    title = std::move(value);
    if (tabLabel) tabLabel->SetText(title);
}

void TabView::Describe(TypeBuilder<TabView>& type) {
    type.Base<Component>()
        .Field("pages", &TabView::pages)
        .Field("tabBar", &TabView::tabBar)
        .Field("tabTemplate", &TabView::tabTemplate)
        .Field("indicator", &TabView::indicator)
        .Field("idleTabAlpha", &TabView::idleTabAlpha)
        .Field("onPageActivated", &TabView::onPageActivated)
        .Field("tabs", &TabView::tabs)
        .Method("SetPage", &TabView::SetPage)
        .Method("PreviousPage", &TabView::PreviousPage);
}

const std::vector<Ref<TabPage>>& TabView::Pages() {
    if (pages.empty()) pages = GetComponentsInChildren<TabPage>(Inactive::Include);
    return pages;
}

void TabView::SetPages(std::vector<Ref<TabPage>> replacement) {
    for (const Ref<TabPage>& old : std::exchange(pages, std::move(replacement))) {
        if (old && std::ranges::count(pages, old) == 0) old->Object().SetActive(false);
    }
    if (IsCreated()) BuildTabs();
    SetPage(0);
    sliding.Complete();
}

void TabView::SetPage(int index) {
    const int before = std::exchange(current, std::clamp(index, 0, LastPage()));
    sliding.Kill();
    sliding = Swipe::Settle(this, &TabView::SetPosition, position, current);
    if (!IsActiveAndEnabled()) sliding.Complete();
    if (current != before) onPageActivated.Invoke(current);
}

bool TabView::WantsDrag(const PointerData& pointer) const {
    return pages.size() > 1 && pointer.HasMovedSideways();
}

void TabView::OnDrag(const PointerData& pointer) {
    sliding.Kill();
    SetPosition(std::clamp<float>(position + Swipe::InWidths(GetRectTransform(), pointer.Delta), 0, LastPage()));
}

void TabView::OnEndDrag(const PointerData& pointer) {
    SetPage(Swipe::Destination(GetRectTransform(), position, pointer));
}

void TabView::OnCreated() {
    HitArea::Ensure(Object());
    Pages();
    BuildTabs();
}

void TabView::BuildTabs() {
    for (const Ref<SceneObject>& tab : std::exchange(tabs, {})) {
        if (tab) tab->DestroyImmediate();
    }
    for (int index = 0; index < std::ssize(pages); ++index) {
        TabPage& page = *pages[index];
        page.Object().Parent()->GetOrAddComponent<RectMask>();
        page.Object().SetActive(true);
        if (!tabBar) continue;

        const Ref<SceneObject> tab = tabs.emplace_back(Instantiate(tabTemplate, tabBar));
        SetAnchorSpan(tab->GetRectTransform(), Axis::Horizontal, 1.0f * index / pages.size(),
                      (index + 1.0f) / pages.size());
        tab->GetComponent<Button>()->OnClick().AddListener({this, [this, index] { SetPage(index); }});
        tab->SetActive(true);
        page.tabLabel = tab->GetComponentInChildren<TextGraphic>(Inactive::Include);
        page.SetTitle(page.title);
    }
    if (tabBar) tabBar->SetActive(pages.size() > 1);
    if (indicator) indicator->Object().SetAsLastSibling();
    SetPosition(position);
}

void TabView::SetPosition(float value) {
    position = value;
    for (int index = 0; index < std::ssize(pages); ++index) {
        if (!pages[index]) continue;
        // In steps that a float holds exactly, or rounding would resize the page and lay it out again in every frame.
        const float left = std::round((index - position) * 4096) / 4096;
        SetAnchorSpan(pages[index]->GetRectTransform(), Axis::Horizontal, left, left + 1);
        const float alpha = Lerp(1.0f, idleTabAlpha, std::abs(left));
        if (const auto label = pages[index]->tabLabel) label->SetTint(Color::White().WithAlpha(alpha));
    }
    const float share = 1.0f / (LastPage() + 1);
    if (indicator) SetAnchorSpan(*indicator, Axis::Horizontal, position * share, (position + 1) * share);
}

int TabView::LastPage() const {
    return std::max(static_cast<int>(pages.size()) - 1, 0);
}

}  // namespace Praxim
