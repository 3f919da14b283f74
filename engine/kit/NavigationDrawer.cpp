#include "engine/kit/NavigationDrawer.h"

#include <utility>

#include "engine/kit/Swipe.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

void NavigationDrawer::Describe(TypeBuilder<NavigationDrawer>& type) {
    type.Base<Component>()
        .Field("panel", &NavigationDrawer::panel)
        .Field("scrim", &NavigationDrawer::scrim)
        .Field("onOpened", &NavigationDrawer::onOpened)
        .Field("onClosed", &NavigationDrawer::onClosed)
        .Method("Open", &NavigationDrawer::Open)
        .Method("Close", &NavigationDrawer::Close);
}

void NavigationDrawer::OnPointerClick(const PointerData& pointer) {
    if (pointer.Hovered == &scrim->Object()) Close();
}

void NavigationDrawer::OnDrag(const PointerData& pointer) {
    if (!isOpen) return;
    sliding.Kill();
    SetHidden(Clamp01(hidden + Swipe::InWidths(*panel, pointer.Delta)));
}

void NavigationDrawer::OnEndDrag(const PointerData& pointer) {
    if (isOpen) SetOpen(Swipe::Destination(*panel, hidden, pointer) == 0);
}

void NavigationDrawer::OnDisabled() {
    sliding.Kill();
    if (std::exchange(isOpen, false) && !IsDoomed()) onClosed.Invoke();
    if (panel && scrim) SetHidden(1);
}

void NavigationDrawer::SetOpen(bool value) {
    if (!IsActiveAndEnabled()) return;
    const bool wasOpen = std::exchange(isOpen, value);
    // On its way out it must not answer the second half of a double tap.
    panel->Object().GetOrAddComponent<CanvasGroup>()->SetInteractable(isOpen);
    SetHidden(hidden);
    sliding.Kill();
    sliding = Swipe::Settle(this, &NavigationDrawer::SetHidden, hidden, isOpen ? 0 : 1);
    if (wasOpen != isOpen) (isOpen ? onOpened : onClosed).Invoke();
}

void NavigationDrawer::SetHidden(float share) {
    hidden = share;
    panel->SetAnchoredPosition({(panel->Pivot().x - hidden) * panel->Size().x, panel->AnchoredPosition().y});
    scrim->SetTint(Color::White().WithAlpha(1 - hidden));
    scrim->Object().SetActive(isOpen || hidden < 1);
    panel->Object().SetActive(isOpen || hidden < 1);
}

}  // namespace Praxim
