/*
 * Routes show and hide requests to the supervised panel on the same object, or switches the object
 * on or off when there is none; subclasses can override either internal step.
 */
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

void ObservablePanel::Describe(TypeBuilder<ObservablePanel>& type) {
    type.Base<ObservableBehaviour>()
        .Method("Show", [](ObservablePanel& panel) { panel.Show(); })
        .Method("Hide", [](ObservablePanel& panel) { panel.Hide(); });
}

void ObservablePanel::Hide(bool instant) {
    // A hide that arrives after the lifetime has ended is dropped, before any override of
    // HideInternal runs.
    if (GetLifetime().IsAlive()) HideInternal(instant);
}

Ref<ISupervisedPanel> ObservablePanel::Supervised() const {
    return GetLifetime().IsAlive() ? GetComponent<ISupervisedPanel>() : nullptr;
}

void ObservablePanel::ShowInternal(bool instantly) {
    if (const Ref<ISupervisedPanel> panel = Supervised()) return panel->Show(nullptr, instantly);
    Object().SetActive(true);
}

void ObservablePanel::HideInternal(bool instantly) {
    if (const Ref<ISupervisedPanel> panel = Supervised()) return panel->Hide(nullptr, instantly);
    Object().SetActive(false);
}

}  // namespace Praxim
