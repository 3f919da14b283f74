/*
 * Carries a user-interface element from one container to another with the pointer. At the start of
 * a drag the element notes its old place, lowers the count of the target that held it, and moves
 * to the drag parent; each move then places it by the pointer. A target that accepts the drop
 * makes it a child, raises its own count and marks the pointer event as used. The end of the drag
 * reads that mark, so the drop has to be handled first: an unused event sends the element back and
 * restores the old count.
 */
#include "framework/scene/pointer/DragAndDrop.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Praxim {

namespace {

Keep Placing(bool worldPositionStays) {
    return worldPositionStays ? Keep::WorldPlacement : Keep::LocalPlacement;
}

/// The target that counts the children of a container.
Ref<DragDropTargetUI> HolderOf(const Ref<SceneObject>& container) {
    // An element without a parent has no holder, and so changes no count.
    return container ? container->GetComponentInParent<DragDropTargetUI>() : nullptr;
}

}  // namespace

void DraggableUIElement::Describe(TypeBuilder<DraggableUIElement>& type) {
    type.Base<DragEventExposer>()
        .Field("eventLayerId", &DraggableUIElement::eventLayerId)
        .Field("disableWhenDropped", &DraggableUIElement::disableWhenDropped)
        .Field("usePreciseGrab", &DraggableUIElement::UsePreciseGrab)
        .Field("devUseGlobalPosition", &DraggableUIElement::DevUseGlobalPosition)
        .Field("resetRotationOnGrab", &DraggableUIElement::resetRotationOnGrab)
        .Field("resetScaleOnGrab", &DraggableUIElement::resetScaleOnGrab)
        .Field("unparentWithWorldPositionStays", &DraggableUIElement::unparentWithWorldPositionStays)
        .Field("reparentWithWorldPositionStays", &DraggableUIElement::reparentWithWorldPositionStays)
        .Field("debug", &DraggableUIElement::debug)
        .Field("dragParent", &DraggableUIElement::dragParent)
        .Field("onCancelDrag", &DraggableUIElement::onCancelDrag)
        .Method("ResetParentToPrevious", &DraggableUIElement::ResetParentToPrevious);
}

void DraggableUIElement::OnCreated() {
    eventLayerId = std::string(Unicode::Trim(eventLayerId));
}

Ref<Canvas> DraggableUIElement::ContainingCanvas() const {
    return GetComponentInParent<Canvas>();
}

Ref<RectTransform> DraggableUIElement::CanvasRectTransform() const {
    const Ref<Canvas> canvas = ContainingCanvas();
    return canvas ? Ref<RectTransform>(&canvas->GetRectTransform()) : Ref<RectTransform>();
}

Ref<SceneObject> DraggableUIElement::GetDragParent() const {
    // Without a `dragParent` the element has to lie in a canvas, as the canvas is used unchecked.
    return dragParent ? dragParent : Ref(ContainingCanvas()->Object());
}

// The old parent, local position and sibling index are read first, because the reparenting below
// overwrites them and `ResetParentToPrevious` needs all three.
void DraggableUIElement::HandleOnBeginDrag(const PointerData& pointer) {
    Trace("Drag started");
    RectTransform& rect = GetRectTransform();
    isBeingDragged = true;
    previousParent = Object().Parent();
    previousParentLocalPosition = rect.LocalPosition();
    previousSiblingIndex = Object().SiblingIndex();
    // Measured before it is lifted out, which moves it.
    relativeGrabPosition = UsePreciseGrab ? pointer.PressPosition - Vector2(rect.Position()) : Vector2();
    // Found even for a grab by the pivot, but used only for a precise one. If the plane is edge-on
    // there is no such point, and the offset stays zero.
    const std::optional<Vector3> grabbed = OnOwnPlane(pointer.PressPosition);
    relativeGrabPositionGlobal = UsePreciseGrab && grabbed ? *grabbed - rect.Position() : Vector3();
    // The search starts from the old parent, while the element still hangs there. An accepted drop
    // adds it to the new target's count, and a cancelled one adds it back here.
    if (const auto holder = HolderOf(previousParent)) holder->RemoveElement();

    Object().SetParent(GetDragParent(), Placing(unparentWithWorldPositionStays));
    if (resetScaleOnGrab) rect.SetLocalScale(Vector3(1));
    if (resetRotationOnGrab) rect.SetEulerAngles({});
    // Lets raycasts pass through the dragged element to a target beneath it. `HandleOnEndDrag`
    // turns this back on.
    Object().GetOrAddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    if (const auto layout = GetComponent<LayoutElement>()) {
        // The element's own setting is kept for the end of the drag, since it may have ignored
        // layout from the start.
        layoutElementIgnoreLayoutState = layout->IgnoresLayout();
        layout->SetIgnoreLayout(true);
    }
    // Changing the parent may have moved the element, so it is put by the pointer at once, not at
    // the next move.
    HandleOnDrag(pointer);
}

void DraggableUIElement::HandleOnDrag(const PointerData& pointer) {
    // With a press at (120, 80) and the pivot at (100, 70), a precise grab keeps (20, 10). A
    // pointer at (300, 200) then puts the pivot at (280, 190), with a depth of 0.
    if (!DevUseGlobalPosition) return GetTransform().SetPosition({pointer.Position - relativeGrabPosition, 0});
    // A pointer that meets the plane edge-on leaves the element where it is.
    if (const std::optional<Vector3> point = OnOwnPlane(pointer.Position))
        GetTransform().SetPosition(*point - relativeGrabPositionGlobal);
}

std::optional<Vector3> DraggableUIElement::OnOwnPlane(Vector2 screen) const {
    // The screen's canvas is seen straight on, so a pixel is a line along the depth.
    const Transform& transform = GetTransform();
    // The plane passes through the element's position, at right angles to its forward axis.
    const Vector3 facing = transform.Rotation() * Vector3(0, 0, 1), through = transform.Position();
    // Also keeps the division below away from zero.
    if (std::abs(facing.z) < 1e-4f) return std::nullopt;
    // Solves the plane's equation for z. With facing (0.71, 0, 0.71) through (100, 50, 0), the
    // pixel (110, 50) gives 0 - 0.71 * 10 / 0.71 = -10.
    const float depth = through.z - (facing.x * (screen.x - through.x) + facing.y * (screen.y - through.y)) / facing.z;
    return Vector3(screen, depth);
}

// Raycasts and layout are restored on both outcomes, before the two part ways. `DragEventExposer`
// raises its end event after this returns, so listeners to a cancelled drag hear `onCancelDrag`
// first.
void DraggableUIElement::HandleOnEndDrag(const PointerData& pointer) {
    Trace("Drag ended");
    isBeingDragged = false;
    Object().GetOrAddComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    if (const auto layout = GetComponent<LayoutElement>()) layout->SetIgnoreLayout(layoutElementIgnoreLayoutState);
    // A target took the element, and has already set its parent and its own count, so nothing is
    // undone here.
    if (pointer.IsUsed()) return SetEnabled(!disableWhenDropped);

    Trace("Drag cancelled");
    if (const auto holder = HolderOf(previousParent)) holder->AddElement();
    ResetParentToPrevious();
    onCancelDrag.Invoke(pointer);
}

// Does nothing when no parent was noted, as before the first drag. It leaves the targets' counts
// alone; a cancelled drag corrects the count itself.
void DraggableUIElement::ResetParentToPrevious() {
    if (!previousParent) return;
    Object().SetParent(previousParent, Placing(reparentWithWorldPositionStays));
    // Overrides whatever position the reparenting chose, so `reparentWithWorldPositionStays` has
    // no say in it.
    GetTransform().SetLocalPosition(previousParentLocalPosition);
    // Has to follow the change of parent, because the index counts among the old parent's
    // children.
    Object().SetSiblingIndex(previousSiblingIndex);
}

void DraggableUIElement::Trace(std::string_view what) const {
    if (debug) Logger::Info(Format("{0}: {1}", Object().Name(), what), this);
}

void DragDropTargetUI::Describe(TypeBuilder<DragDropTargetUI>& type) {
    type.Base<DropEventExposer>()
        .Field("eventLayerId", &DragDropTargetUI::eventLayerId)
        .Field("resetDroppedElementScale", &DragDropTargetUI::resetDroppedElementScale)
        .Field("parentWithWorldPositionStays", &DragDropTargetUI::parentWithWorldPositionStays)
        .Field("allowedDropCount", &DragDropTargetUI::AllowedDropCount)
        .Field("devDebug", &DragDropTargetUI::devDebug)
        .Field("containedElementsMax", &DragDropTargetUI::containedElementsMax)
        .Field("containedElementsCount", &DragDropTargetUI::containedElementsCount)
        .Field("onDropSuccess", &DragDropTargetUI::onDropSuccess)
        .Field("onDropFail", &DragDropTargetUI::onDropFail)
        .Method("AddElement", &DragDropTargetUI::AddElement)
        .Method("RemoveElement", &DragDropTargetUI::RemoveElement);
}

void DragDropTargetUI::OnCreated() {
    // `Validate` compares whole ids, so blanks around one would spoil a match. An id of blanks
    // alone becomes empty, which accepts every layer.
    eventLayerId = std::string(Unicode::Trim(eventLayerId));
}

// The event is marked before `onDropSuccess`, so its listeners already see it as used. After a
// refusal this method leaves it unmarked, and the element then treats the drag as cancelled.
void DragDropTargetUI::HandleOnDropInternal(const PointerData& pointer) {
    if (!HandleOnDrop(pointer)) return onDropFail.Invoke(pointer);
    pointer.Use();
    onDropSuccess.Invoke(pointer);
}

// Every check comes before the first change, so a refused drop costs none of `AllowedDropCount`
// and leaves the parent and count as they were.
bool DragDropTargetUI::HandleOnDrop(const PointerData& pointer) {
    if (containedElementsMax > 0 && containedElementsCount >= containedElementsMax) return false;
    if (AllowedDropCount == 0) {
        Logger::Warning(Format("{0}: Allowed drop count exceeded!", Object().Name()), this);
        return false;
    }
    // A missing dragged object goes in as null, which `Validate` refuses, so the uses of `Dragged`
    // below have an object.
    if (!Validate(pointer.Dragged ? pointer.Dragged->GetComponent<DraggableUIElement>() : nullptr)) return false;

    // From 2, two drops are accepted and the third is refused at 0. A negative number is never
    // lowered, so it stays unlimited.
    if (AllowedDropCount > 0) --AllowedDropCount;
    ChildToSelf(*pointer.Dragged);
    AddElement();
    return true;
}

bool DragDropTargetUI::Validate(const Ref<DraggableUIElement>& element) const {
    if (!element) {
        Logger::Warning("Dropped object has no component deriving from DraggableUIElement", this);
        return false;
    }
    // Only the direct parent counts. The refusal ends in a cancelled drag, which returns the
    // element to its old sibling index.
    if (element->IsPreviousParent(Object())) {
        Logger::Warning("Draggable Element originated from this control.", this);
        return false;
    }
    if (eventLayerId.empty() || Unicode::FoldCase(eventLayerId) == Unicode::FoldCase(element->EventLayerId())) {
        return true;
    }
    if (devDebug) Logger::Info("EventLayerId's do not match: " + eventLayerId + " != " + element->EventLayerId(), this);
    return false;
}

void DragDropTargetUI::ChildToSelf(SceneObject& element) {
    // Read before the reparenting, which may rewrite the local scale to keep the size in the
    // world. Under a parent scaled by 2, a scale of 1 would become 0.5; it is set to 1 again
    // below.
    const Vector3 scale = resetDroppedElementScale ? Vector3(1) : element.GetTransform().LocalScale();
    element.SetParent(Object(), Placing(parentWithWorldPositionStays));
    element.GetTransform().SetLocalScale(scale);
}

}  // namespace Praxim
