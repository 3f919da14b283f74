#pragma once

#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class Graphic;

/// A `panel` that slides in from the left over a `scrim`, both children of its object and both inactive while it is
/// closed. A tap on the scrim or a swipe to the left closes it, and so does disabling it.
class NavigationDrawer final : public Component, public IClickHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<NavigationDrawer>& type);

    /// Changes as soon as it is told to open or close, and the events are raised then too.
    bool IsOpen() const { return isOpen; }
    void Open() { SetOpen(true); }
    void Close() { SetOpen(false); }
    EngineEvent<>& OnOpened() { return onOpened; }
    EngineEvent<>& OnClosed() { return onClosed; }

    void OnPointerClick(const PointerData& pointer) override;
    bool WantsDrag(const PointerData& pointer) const override { return pointer.HasMovedSideways(); }
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

private:
    void OnEnabled() override { SetHidden(1); }
    void OnDisabled() override;

    void SetOpen(bool value);
    void SetHidden(float share);

    Ref<RectTransform> panel;
    Ref<Graphic> scrim;
    EngineEvent<> onOpened, onClosed;

    bool isOpen = false;
    /// How much of the panel is off the screen.
    float hidden = 1;
    Tween sliding;
};

}  // namespace Praxim
