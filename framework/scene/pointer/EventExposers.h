#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/Handlers.h"
#include "framework/scene/pointer/PointerEvents.h"

namespace Praxim {

/// Makes its object draggable, and raises an event at each stage of a drag, after the subclass has handled it.
class DragEventExposer : public Component, public IDragHandler {
public:
    static void Describe(TypeBuilder<DragEventExposer>& type);

    IPointerEvent& OnBeginDrag() { return onBeginDrag; }
    IPointerEvent& OnDrag() { return onDrag; }
    IPointerEvent& OnEndDrag() { return onEndDrag; }

protected:
    virtual void HandleOnBeginDrag(const PointerData&) {}
    virtual void HandleOnDrag(const PointerData&) {}
    virtual void HandleOnEndDrag(const PointerData&) {}

private:
    void OnBeginDrag(const PointerData& pointer) final;
    void OnDrag(const PointerData& pointer) final;
    void OnEndDrag(const PointerData& pointer) final;

    PointerEvent onBeginDrag, onDrag, onEndDrag;
};

/// Raises events as something is dragged onto its object, off it, or dropped there.
class DropEventExposer : public Component, public IDropHandler, public IHoverHandler {
public:
    static void Describe(TypeBuilder<DropEventExposer>& type);

    IPointerEvent& OnDragEnter() { return onDragEnter; }
    IPointerEvent& OnDragExit() { return onDragExit; }
    IPointerEvent& OnDrop() { return onDrop; }

protected:
    /// After their events.
    virtual void HandleOnDragEnterInternal(const PointerData&) {}
    virtual void HandleOnDragExitInternal(const PointerData&) {}
    virtual void HandleOnDropInternal(const PointerData&) {}

private:
    void OnPointerEnter(const PointerData& pointer) final;
    void OnPointerExit(const PointerData& pointer) final;
    void OnDrop(const PointerData& pointer) final;

    PointerEvent onDragEnter, onDragExit, onDrop;
};

/// As a listener to the end of a drag, it tells an accepted drop (filtered) from a cancelled one (passed).
class DragEventFilterEvent final : public Component {
public:
    static void Describe(TypeBuilder<DragEventFilterEvent>& type);

    void FilterEvent(const PointerData& pointer);

private:
    bool isEventUsed = false;
    InterfacedEngineEvent onFiltered, onPassed;
};

}  // namespace Praxim
