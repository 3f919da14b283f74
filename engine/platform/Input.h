#pragma once

#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/platform/DeviceEvent.h"

namespace Praxim {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };

    int Finger = 0;
    Phase State = Phase::Began;
    Vector2 Position{};
    /// The movement since the previous frame.
    Vector2 Delta{};
    /// Seconds from the finger's previous change, of place or phase, to its latest: to its last move, for a moved
    /// finger. Zero when it has just come down.
    float DeltaTime = 0;

private:
    friend class Input;
    double changedAt = 0;
};

/// What the user does in this frame. The window posts the events, or a test does in its place.
class Input {
public:
    static Input& Current();

    /// The event takes effect when the next frame begins.
    void Post(DeviceEvent event);
    void BeginFrame();

    /// This frame's events, in the order in which they happened.
    std::span<const DeviceEvent> Events() const { return events; }

    bool IsHeld(Key key) const { return !keyboardTaken && keys.held.contains(key); }
    bool WentDown(Key key) const { return !keyboardTaken && keys.down.contains(key); }
    bool WentUp(Key key) const { return !keyboardTaken && keys.up.contains(key); }
    bool AnyKeyWentDown() const { return !keys.down.empty() || !buttons.down.empty(); }
    /// Hides from `WentDown` a key press that has been dealt with.
    void Consume(Key key) { keys.down.erase(key); }
    /// For the rest of this frame no key is held, pressed or released, while the events stay: what types into a field
    /// of its own, such as the console, takes the keyboard, and the game under it does not also walk or act on them.
    void TakeKeyboard() { keyboardTaken = true; }

    bool IsHeld(MouseButton button) const { return buttons.held.contains(button); }
    bool WentDown(MouseButton button) const { return buttons.down.contains(button); }
    bool WentUp(MouseButton button) const { return buttons.up.contains(button); }
    /// Where the mouse or the first finger last was.
    Vector2 PointerPosition() const { return pointerPosition; }
    Vector2 Wheel() const { return wheel; }

    /// The fingers on the screen, and those that left it in this frame.
    std::span<const Touch> Touches() const { return touches; }
    /// Whether more than one finger counts. Without it, the fingers that come down while one is on the screen are
    /// ignored until they lift.
    bool IsMultiTouchEnabled() const { return multiTouch; }
    void SetMultiTouchEnabled(bool value) { multiTouch = value; }

    /// Where on the screen text is being entered, if anywhere: the system shows its input method there.
    const std::optional<Rect>& TextEntryArea() const { return textEntryArea; }
    void SetTextEntryArea(std::optional<Rect> area) { textEntryArea = area; }

private:
    template <class T>
    struct Switches {
        void Set(T which, bool isDown);
        std::set<T> held, down, up;
    };

    bool MustWait(const DeviceEvent& event) const;
    bool IsIgnored(const DeviceEvent& event);
    void Apply(const PointerAction& action);
    void ApplyTouch(const PointerAction& action);

    std::vector<DeviceEvent> posted;
    std::vector<DeviceEvent> events;
    Switches<Key> keys;
    Switches<MouseButton> buttons;
    std::vector<Touch> touches;
    std::set<int> ignoredFingers;
    bool multiTouch = true;
    Vector2 pointerPosition{};
    Vector2 wheel{};
    std::optional<Rect> textEntryArea;
    bool keyboardTaken = false;
};

}  // namespace Praxim
