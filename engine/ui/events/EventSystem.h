#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/events/PointerData.h"
#include "engine/ui/events/Raycasters.h"

namespace Praxim {

/// Turns each frame's input into calls of the interfaces in Handlers.h, and knows which object has the keyboard.
/// Every run has one; a scene needs no object for it.
class EventSystem {
public:
    static EventSystem& Current();

    /// Gives the keyboard to an object, or to none. An object loses it when it becomes inactive.
    void Select(Ref<SceneObject> object);
    Ref<SceneObject> Selected() const { return selected; }

    /// How many pixels a pressed pointer moves before it drags.
    /// Two presses at one place within this time make a double tap.
    static constexpr double DoubleClickSeconds = 0.4;

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    /// The object that a press at this place on the screen would hit: a graphic of the user interface, or else the
    /// nearest hit of the ray casters.
    static Ref<SceneObject> ObjectAt(Vector2 position);

    /// A component that implements `IPointerRaycaster`, from its `OnEnabled` to its `OnDisabled`.
    void AddRaycaster(Ref<Component> raycaster);
    void RemoveRaycaster(const Component& raycaster);

    /// Stands in for the mouse's place on the screen while it answers with one: a module for a locked cursor, which
    /// the system holds still, says that the pointer is in the middle of the screen. The mouse's buttons and wheel act
    /// there, and the pointer enters, leaves and drags as though the mouse had moved there.
    void SetMousePositionSource(Delegate<std::optional<Vector2>()> source) { mouseSource = std::move(source); }

    /// Answers whether something drawn over the interface, such as the immediate-mode interface, takes presses and
    /// the wheel at a place on the screen: there the interface does not see them.
    void SetPointerClaim(Delegate<bool(Vector2)> claim) { pointerClaim = std::move(claim); }

    /// Handles this frame's events.
    void Process();

private:
    struct Pointer {
        struct Sample {
            double time;
            Vector2 position;
        };

        PointerData data;
        bool isDown = false;
        bool isInWindow = true;
        /// Where the search for a drag handler will start, and the object that a release may click.
        Ref<SceneObject> origin, clickable;
        /// The hovered object and its ancestors, innermost first.
        std::vector<Ref<SceneObject>> entered;
        std::deque<Sample> trail;
    };

    struct LastPress {
        double time = 0;
        Vector2 position{};
        int count = 0;
        /// What it may click.
        Ref<SceneObject> clickable;
    };

    void Handle(const PointerAction& action);
    void Handle(const WheelTurn& turn);
    void Handle(const KeyStroke& stroke);
    void Handle(const TypedText& text);
    void Handle(const Composition& composition);

    void Move(Pointer& pointer, Vector2 position);
    void Press(Pointer& pointer);
    void Release(Pointer& pointer, bool cancelled);
    void BeginDrag(Pointer& pointer);
    static void Hover(Pointer& pointer);
    static void Track(Pointer& pointer);
    bool IsHeld(const Ref<SceneObject>& object, FunctionRef<Ref<SceneObject>(const Pointer&)> held) const;

    std::optional<PointerHit> CastBeyondInterface(Vector2 position) const;
    void FollowMouseSource();

    std::map<int, Pointer> pointers;
    std::vector<Ref<Component>> raycasters;
    Delegate<std::optional<Vector2>()> mouseSource;
    Delegate<bool(Vector2)> pointerClaim;
    LastPress lastPress;
    Ref<SceneObject> selected;
    float dragThreshold = 10;
};

}  // namespace Praxim
