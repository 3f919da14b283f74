#include "app/shell/overlays/OverlayPanel.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/scene/pointer/PointerInteractable.h"

namespace Praxim {
namespace {

/// The overlays in the order in which they were last shown.
std::vector<Ref<OverlayPanel>>& ShownOrder() {
    static std::vector<Ref<OverlayPanel>> overlays;
    return overlays;
}

}  // namespace

void OverlayPanel::Describe(TypeBuilder<OverlayPanel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("backgroundLayer", &OverlayPanel::backgroundLayer)
        .Field("closeByClickingOutside", &OverlayPanel::closeByClickingOutside)
        .Method("Show", &OverlayPanel::Show)
        .Method("Hide", &OverlayPanel::Hide);
}

void OverlayPanel::Initialize() {
    if (backgroundLayer) {
        const auto pointer = backgroundLayer->Object().GetOrAddComponent<PointerInteractable>();
        pointer->OnPointerClick().Subscribe({this, &OverlayPanel::OnClickBackground});
        // A list that scrolls, laid straight over the background, covers all of it. Where nothing of the list is
        // drawn the dimmed background shows through, and a tap there is a tap on it.
        for (const Ref<ScrollView>& list : GetComponentsInChildren<ScrollView>(Inactive::Include)) {
            if (list->Object().Parent() != &Object()) continue;
            const auto bare = list->Object().GetOrAddComponent<PointerInteractable>();
            bare->OnPointerClick().Subscribe({this, [this, list](const PointerData& data) {
                                                  if (data.Hovered == &list->Object()) OnClickBackground(data);
                                              }});
        }
    }
    OnInitialize();
}

ISupervisedPanel& OverlayPanel::Panel() {
    if (!ownerPanel) ownerPanel = GetComponent<ISupervisedPanel>();
    if (!ownerPanel) throw InvalidOperationException("An overlay needs a panel on its object: " + ToString());
    return *ownerPanel;
}

bool OverlayPanel::IsShowing() {
    return Panel().IsShownOrInShowTransision();
}

Ref<OverlayPanel> OverlayPanel::Topmost() {
    auto& overlays = ShownOrder();
    std::erase_if(overlays, [](const Ref<OverlayPanel>& overlay) { return !overlay; });
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
        if ((*overlay)->Object().ActiveInHierarchy() && (*overlay)->IsShowing()) return *overlay;
    }
    return nullptr;
}

void OverlayPanel::Show() {
    auto& overlays = ShownOrder();
    std::erase(overlays, Ref<OverlayPanel>(this));
    overlays.emplace_back(this);
    // Shown already, it keeps its dimmed background: its panel has no transition to end and so would never fade it in.
    if (!IsShowing()) {
        backgroundFade.Kill();
        if (backgroundLayer) backgroundLayer->SetAlpha(0);
    }
    Panel().Show({this, &OverlayPanel::ShowComplete});
    OnShow();
}

void OverlayPanel::ShowComplete() {
    FadeBackground(1, 0.2f);
    OnShowComplete();
}

void OverlayPanel::Hide() {
    Panel().Hide({this, &OverlayPanel::HideComplete});
    FadeBackground(0, 0.1f);
    OnHide();
}

void OverlayPanel::HideComplete() {
    OnHideComplete();
}

void OverlayPanel::OnClickBackground(const PointerData&) {
    if (closeByClickingOutside) Hide();
}

void OverlayPanel::FadeBackground(float alpha, float duration) {
    backgroundFade.Kill();
    // On the screen's own time, also while an overlay holds the game's.
    if (backgroundLayer) backgroundFade = Tweens::Fade(*backgroundLayer, alpha, duration).SetUnscaledTime();
}

}  // namespace Praxim
