#pragma once

#include <optional>

#include "engine/ui/events/PointerData.h"

// A component hears of the user's input by deriving from these. A pointer event goes to the enabled handlers on the
// object that was hit or, if it has none, on its nearest ancestor that has.

namespace Praxim {

/// Unlike the other events these two reach every ancestor. They also come while something else is being dragged.
class IHoverHandler {
public:
    virtual void OnPointerEnter(const PointerData&) {}
    virtual void OnPointerExit(const PointerData&) {}

protected:
    ~IHoverHandler() = default;
};

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerData&) {}
    /// Goes to the pressed object, wherever the pointer is: at the release, or when another object starts a drag.
    virtual void OnPointerUp(const PointerData&) {}

protected:
    ~IPressHandler() = default;
};

class IClickHandler {
public:
    /// Pressed and released on the same object, with no drag in between. Follows `OnPointerUp`.
    virtual void OnPointerClick(const PointerData& pointer) = 0;

protected:
    ~IClickHandler() = default;
};

class IDragHandler {
public:
    /// Told of every press on it or on a descendant. True keeps the press from them, as when it only stops a glide.
    virtual bool InterceptsPress(const PointerData&) { return false; }
    /// Asked once the pointer has moved far enough. False offers the drag to the ancestors; if they all decline too,
    /// the innermost object gets it after all.
    virtual bool WantsDrag(const PointerData&) const { return true; }

    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}

protected:
    ~IDragHandler() = default;
};

class IDropHandler {
public:
    /// `pointer.Dragged` was released over this object. Comes before its `OnEndDrag`.
    virtual void OnDrop(const PointerData& pointer) = 0;

protected:
    ~IDropHandler() = default;
};

class IWheelHandler {
public:
    /// False passes the turn on to the ancestors.
    virtual bool OnWheel(const PointerData& pointer) = 0;

protected:
    ~IWheelHandler() = default;
};

/// For the object that has the keyboard: see `EventSystem::Select`.
class IFocusHandler {
public:
    /// Whether a press on the object selects it.
    virtual bool SelectsOnPress() const { return true; }
    virtual void OnSelected() {}
    virtual void OnDeselected() {}

    /// Keys going down, repeating and coming up. True hides the press from `Input::WentDown` and from submit handlers,
    /// so leave Tab and Return alone unless they are typed.
    virtual bool OnKey(const KeyStroke&) { return false; }
    virtual void OnText(const TypedText&) {}
    virtual void OnComposition(const Composition&) {}
    /// Where on the screen text is being entered. The system sends text only while there is such a place.
    virtual std::optional<Rect> TextEntryArea() const { return std::nullopt; }

protected:
    ~IFocusHandler() = default;
};

class ISubmitHandler {
public:
    /// Return was pressed while the object was selected.
    virtual void OnSubmit() = 0;

protected:
    ~ISubmitHandler() = default;
};

}  // namespace Praxim
