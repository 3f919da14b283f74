/*
 * Passes drag, hover and drop callbacks on to two parties: a virtual hook for the subclass and an
 * event for listeners. On the drag side the hook runs first, on the drop side the event does. A
 * separate filter sorts a pointer event by whether it was used.
 */
#include "framework/scene/pointer/EventExposers.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void DragEventExposer::Describe(TypeBuilder<DragEventExposer>& type) {
    type.Base<Component>()
        .Field("onBeginDrag", &DragEventExposer::onBeginDrag)
        .Field("onDrag", &DragEventExposer::onDrag)
        .Field("onEndDrag", &DragEventExposer::onEndDrag);
}

void DragEventExposer::OnBeginDrag(const PointerData& pointer) {
    HandleOnBeginDrag(pointer);
    onBeginDrag.Invoke(pointer);
}

void DragEventExposer::OnDrag(const PointerData& pointer) {
    HandleOnDrag(pointer);
    onDrag.Invoke(pointer);
}

// Listeners run after the subclass has finished, so they find the element already dropped or put
// back.
void DragEventExposer::OnEndDrag(const PointerData& pointer) {
    HandleOnEndDrag(pointer);
    onEndDrag.Invoke(pointer);
}

void DropEventExposer::Describe(TypeBuilder<DropEventExposer>& type) {
    type.Base<Component>()
        .Field("onDragEnter", &DropEventExposer::onDragEnter)
        .Field("onDragExit", &DropEventExposer::onDragExit)
        .Field("onDrop", &DropEventExposer::onDrop);
}

void DropEventExposer::OnPointerEnter(const PointerData& pointer) {
    // Plain hovering arrives here too, and is ignored unless something is being dragged.
    if (!pointer.IsDragging) return;
    onDragEnter.Invoke(pointer);
    HandleOnDragEnterInternal(pointer);
}

void DropEventExposer::OnPointerExit(const PointerData& pointer) {
    if (!pointer.IsDragging) return;
    onDragExit.Invoke(pointer);
    HandleOnDragExitInternal(pointer);
}

void DropEventExposer::OnDrop(const PointerData& pointer) {
    if (!pointer.IsDragging) return;
    // Raised before the subclass decides, so it tells of an attempt, not of an accepted drop.
    onDrop.Invoke(pointer);
    HandleOnDropInternal(pointer);
}

void DragEventFilterEvent::Describe(TypeBuilder<DragEventFilterEvent>& type) {
    type.Base<Component>()
        .Field("isEventUsed", &DragEventFilterEvent::isEventUsed)
        .Field("onFiltered", &DragEventFilterEvent::onFiltered)
        .Field("onPassed", &DragEventFilterEvent::onPassed)
        .Method("FilterEvent", &DragEventFilterEvent::FilterEvent);
}

// With `isEventUsed` off, `onPassed` is raised even for a used event.
void DragEventFilterEvent::FilterEvent(const PointerData& pointer) {
    (isEventUsed && pointer.IsUsed() ? onFiltered : onPassed).Invoke();
}

}  // namespace Praxim
