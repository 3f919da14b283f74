/*
 * Adapts panels that report through callbacks to promises, and supplies small helpers for their
 * transition events and screen sides.
 */
#include "framework/ui/panels/ISupervisedPanel.h"

#include <fmt/format.h>

namespace Praxim {

void PanelTransitionEvents::Describe(TypeBuilder<PanelTransitionEvents>& type) {
    type.Field("onShowStart", &PanelTransitionEvents::OnShowStart)
        .Field("onShowComplete", &PanelTransitionEvents::OnShowComplete)
        .Field("onHideStart", &PanelTransitionEvents::OnHideStart)
        .Field("onHideComplete", &PanelTransitionEvents::OnHideComplete);
}

void PanelTransitionEvents::RemoveAllListeners() {
    // An event added to the struct has to join this list too, or its listeners stay after the
    // call.
    for (EngineEvent<>* event : {&OnShowStart, &OnShowComplete, &OnHideStart, &OnHideComplete}) {
        event->RemoveAllListeners();
    }
}

// The promise resolves from the panel's completion callback, so it stays pending when the opposite
// transition cuts this one short.
Promise SupervisedPanelExtensions::ShowP(ISupervisedPanel& panel) {
    const Promise shown;
    panel.Show(Detached([shown] { shown.Resolve(); }));
    return shown;
}

Promise SupervisedPanelExtensions::HideP(ISupervisedPanel& panel) {
    const Promise hidden;
    panel.Hide(Detached([hidden] { hidden.Resolve(); }));
    return hidden;
}

OffscreenPosition SupervisedPanelExtensions::Opposite(OffscreenPosition origin) {
    using enum OffscreenPosition;
    switch (origin) {
        case None: return None;
        case Right: return Left;
        case Left: return Right;
        case Bottom: return Top;
        case Top: return Bottom;
    }
    // Reached only by a number outside the enum, which the message prints.
    throw ArgumentOutOfRangeException(fmt::format("origin: {}", static_cast<int>(origin)));
}

}  // namespace Praxim
