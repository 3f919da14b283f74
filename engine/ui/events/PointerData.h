#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceEvent.h"

namespace Praxim {

class SceneObject;

/// The state of the mouse or of one finger, as handlers are given it. Positions are screen pixels, y up.
/// Of the mouse's buttons only the left one presses, clicks and drags.
struct PointerData {
    int Id = MousePointer;
    Vector2 Position{};
    /// The movement since the previous event.
    Vector2 Delta{};
    /// Pixels a second, over the last moments of a press.
    Vector2 Velocity{};
    Vector2 PressPosition{};
    /// The wheel's turn in notches; positive is away from the user, or to the right.
    Vector2 Wheel{};
    /// 2 for the second press of a double click, and so on.
    int ClickCount = 0;
    bool IsDragging = false;

    /// The topmost object under the pointer.
    Ref<SceneObject> Hovered;
    /// It and its ancestors, innermost first: every object that the pointer has entered and not left.
    std::vector<Ref<SceneObject>> HoveredObjects;
    Ref<SceneObject> Pressed;
    Ref<SceneObject> Dragged;

    /// Marks the gesture as taken, until the next press: so a drop target tells the dragged object that it accepted.
    void Use() const { used = true; }
    bool IsUsed() const { return used; }

    /// Whether the pointer has come further sideways than up or down since the press.
    bool HasMovedSideways() const {
        const Vector2 travel = glm::abs(Position - PressPosition);
        return travel.x > travel.y;
    }

private:
    friend class EventSystem;
    mutable bool used = false;
};

}  // namespace Praxim
