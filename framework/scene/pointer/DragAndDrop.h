#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/scene/pointer/EventExposers.h"

namespace Praxim {

class Canvas;
class RectTransform;

/// Lifts itself out of its container and follows the pointer. Unless a `DragDropTargetUI` accepts it, it goes back.
class DraggableUIElement : public DragEventExposer {
public:
    static void Describe(TypeBuilder<DraggableUIElement>& type);

    IPointerEvent& OnCancelDrag() { return onCancelDrag; }

    const std::string& EventLayerId() const { return eventLayerId; }
    bool IsBeingDragged() const { return isBeingDragged; }
    Ref<SceneObject> PreviousParent() const { return previousParent; }
    int PreviousSiblingIndex() const { return previousSiblingIndex; }
    bool IsPreviousParent(const SceneObject& object) const { return previousParent == &object; }
    void ResetParentToPrevious();
    /// What it is a child of while it is dragged: unless set, its canvas.
    Ref<SceneObject> GetDragParent() const;
    /// The canvas it lies in, and that canvas's rectangle.
    Ref<Canvas> ContainingCanvas() const;
    Ref<RectTransform> CanvasRectTransform() const;
    void SetDragParent(Ref<SceneObject> value) { dragParent = std::move(value); }

    /// Keeps the place where it was grabbed under the pointer, in place of its pivot.
    bool UsePreciseGrab = false;
    /// Moves it to where the pointer meets its own plane, keeping its depth, in place of laying it flat on its canvas.
    bool DevUseGlobalPosition = false;

protected:
    void OnCreated() override;
    void HandleOnBeginDrag(const PointerData& pointer) override;
    void HandleOnDrag(const PointerData& pointer) override;
    void HandleOnEndDrag(const PointerData& pointer) override;

private:
    void Trace(std::string_view what) const;
    /// Where a screen pixel lies on the element's own plane; nothing when the plane is seen edge-on.
    std::optional<Vector3> OnOwnPlane(Vector2 screen) const;

    std::string eventLayerId;
    bool disableWhenDropped = true;
    bool resetRotationOnGrab = true;
    bool resetScaleOnGrab = true;
    bool unparentWithWorldPositionStays = false;
    bool reparentWithWorldPositionStays = false;
    bool debug = false;
    Ref<SceneObject> dragParent;
    PointerEvent onCancelDrag;

    bool isBeingDragged = false;
    Ref<SceneObject> previousParent;
    Vector3 previousParentLocalPosition{};
    int previousSiblingIndex = 0;
    bool layoutElementIgnoreLayoutState = false;
    /// In screen pixels, from its pivot.
    Vector2 relativeGrabPosition{};
    /// On its own plane, from its position.
    Vector3 relativeGrabPositionGlobal{};
};

/// Takes dropped elements as its children, while it has room, drops left, and a layer that suits them.
class DragDropTargetUI : public DropEventExposer {
public:
    static void Describe(TypeBuilder<DragDropTargetUI>& type);

    IPointerEvent& OnDropSuccess() { return onDropSuccess; }
    IPointerEvent& OnDropFail() { return onDropFail; }

    /// Empty accepts every layer.
    const std::string& EventLayerId() const { return eventLayerId; }
    int ContainedElementsCount() const { return containedElementsCount; }
    // These correct the count for elements that come or go by other means.
    void AddElement() { ++containedElementsCount; }
    void RemoveElement() { --containedElementsCount; }

    /// Returns whether it took the dragged object.
    virtual bool HandleOnDrop(const PointerData& pointer);
    bool Validate(const Ref<DraggableUIElement>& element) const;
    void ChildToSelf(SceneObject& element);

    /// The drops that it will still accept; negative is any number.
    int AllowedDropCount = -1;

protected:
    void OnCreated() override;

private:
    void HandleOnDropInternal(const PointerData& pointer) override;

    std::string eventLayerId;
    bool resetDroppedElementScale = true;
    bool parentWithWorldPositionStays = true;
    bool devDebug = false;
    /// 0 is any number.
    int containedElementsMax = 0;
    int containedElementsCount = 0;
    PointerEvent onDropSuccess, onDropFail;
};

}  // namespace Praxim
