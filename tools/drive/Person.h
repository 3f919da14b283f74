#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/platform/DeviceEvent.h"
#include "tools/drive/Sight.h"

namespace Praxim {

/// Works the current engine as a person would, with real input through real hit testing, and steps its fake clock.
/// Whatever takes a target first waits for it, and throws `DriveException` when it has waited in vain.
class Person {
public:
    /// Waits until the target is on the screen and not covered.
    Ref<SceneObject> WaitFor(const Target& target);
    void WaitUntilAbsent(const Target& target);
    /// Whether `WaitFor` would return at once.
    static bool Sees(const Target& target);

    /// Waits also for the target to answer and to stand still. A control that is switched off cannot be tapped.
    void Tap(const Target& target);
    /// Comes to a halt before letting go.
    void Drag(const Target& from, const Target& to);
    /// Lets go at speed.
    void Fling(const Target& from, const Target& to);
    /// Drags the scroll views around the target until it is in view.
    void ScrollTo(const Target& target);
    void TurnWheel(const Target& over, Vector2 notches);

    /// Brings the mouse over the target, and leaves it there.
    void Point(const Target& target);
    /// Brings the mouse over the target and clicks it with the left button.
    void Click(const Target& target);
    /// Drags the mouse with a button held from the one to the other, as the right button looks around in a 3D world.
    void MouseDrag(const Target& from, const Target& to, MouseButton button);

    void Type(std::string_view text);
    void Press(KeyStroke stroke);
    void Press(Key key) { Press(KeyStroke{key}); }
    /// Holds the key down for a while, as a walk does.
    void Hold(Key key, double seconds);

    void Sleep(double seconds);

    // The pieces of a gesture, in screen pixels. Each takes a frame.
    void Down(Vector2 position, int pointer = 0);
    void Move(Vector2 position, int pointer = 0);
    void Up(Vector2 position, int pointer = 0);
    void TapAt(Vector2 position);
    /// A whole stroke of a finger over a number of frames, resting for some more before it lets go.
    void Stroke(Vector2 from, Vector2 to, int frames, int restFrames);

    /// How long it waits for a target, on the fake clock.
    double PatienceSeconds = 30;
    /// Called after every frame. What it throws ends the action.
    Action AfterFrame;

private:
    struct LastTap {
        double time = -1;
        Vector2 position{};
    };

    Sight::Sighting Await(const Target& target, Sight::Reach needed);
    Vector2 AwaitStill(const Target& target, Sight::Reach needed);
    /// Where the target stands still, once a tap there would no longer be the second of a double tap.
    Vector2 AwaitTappable(const Target& target);
    void Post(DeviceEvent event);
    void Step(int frames = 1);

    std::optional<LastTap> lastTap;
};

}  // namespace Praxim
