/*
 * Turns named targets into device events, one frame at a time. Sight::Find says how reachable a
 * target is, Await polls it until that is good enough, AwaitStill lets the position settle, and
 * AwaitTappable also keeps taps from pairing up as a double tap. The resulting position goes out
 * through Post, which hands over an event and runs a frame. Waiting makes progress only through
 * Step, which advances the fake clock, so a loop that waits without stepping would never end. The
 * last tap is the one thing remembered privately from action to action.
 */
#include "tools/drive/Person.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;
using Sight::Reach;

// A drag moves for 12 frames and holds for 8 before the release, so it ends without speed. A fling
// covers its way in 6 and lets go with no pause.
constexpr int DragFrames = 12;
constexpr int FlingFrames = 6;
constexpr int RestFrames = 8;
/// What never stands still, such as a floating bubble, is caught in flight after this many frames.
constexpr int SettlingFrames = 90;
// Ends ScrollTo where strokes no longer bring the target into view, as at the end of a list.
constexpr int MostScrollStrokes = 400;

struct Swipe {
    Vector2 from, to;
};

/// The stroke that brings an object nearer to the middle of the outermost scroll view in which it is not yet in view.
std::optional<Swipe> SwipeTowards(const SceneObject& object) {
    // Each view that needs a stroke overwrites the one found before it, so the last in the walk up
    // the tree wins.
    std::optional<Swipe> swipe;
    Vector2 place = object.GetRectTransform().WorldRect().Center();
    for (const Ref<ScrollView>& view : object.GetComponentsInParent<ScrollView>()) {
        const Rect area = view->Viewport().WorldRect();
        const Vector2 longest = area.Size() * 0.7f;
        // A stroke is at most 70 % of the viewport long on each axis, so that both its ends stay
        // inside. In a viewport 1000 high with its middle at 500, a target at -900 asks for 1400,
        // gets 700, and the finger goes from 150 to 850.
        Vector2 way = glm::clamp(area.Center() - place, -longest, longest);
        // No movement is needed on an axis that the view does not scroll, or on which the target's
        // centre is already inside the viewport.
        if (!view->Horizontal() || (place.x > area.x && place.x < area.Max().x)) way.x = 0;
        if (!view->Vertical() || (place.y > area.y && place.y < area.Max().y)) way.y = 0;
        if (way == Vector2()) continue;
        swipe = {area.Center() - way / 2.0f, area.Center() + way / 2.0f};
        // For the views further out the target counts as lying in the middle of this one, which is
        // where scrolling this one would bring it.
        place = area.Center();
    }
    if (swipe) return swipe;
    // What a finger drags along rather than scrolls, such as a strip of pictures, is dragged across the screen.
    const float width = CanvasSystem::Current().ScreenSize().x;
    // This fallback works sideways only. A centre between the left and right edges needs no
    // stroke, and ScrollTo then stops.
    if (place.x >= 0 && place.x <= width) return std::nullopt;
    const Ref<IDragHandler> holder = object.GetComponentInParent<IDragHandler>();
    if (!holder) return std::nullopt;
    const Rect area = holder.As<Component>()->GetRectTransform().WorldRect();
    // The stroke is at most 35 % of the holder's width: with a holder 400 wide and the target 1000
    // to the right of its middle, the finger goes 140 to the left.
    const float way = std::clamp(area.Center().x - place.x, -area.width * 0.35f, area.width * 0.35f);
    const Vector2 middle = area.Center();
    return Swipe{middle - Vector2(way / 2, 0), middle + Vector2(way / 2, 0)};
}

}  // namespace

Ref<SceneObject> Person::WaitFor(const Target& target) {
    return Await(target, Reach::Unresponsive).Object;
}

void Person::WaitUntilAbsent(const Target& target) {
    // The target is looked for before the clock is checked, so one that vanishes in the last frame
    // still counts as gone.
    for (const double limit = Time::UnscaledNow() + PatienceSeconds; Sees(target); Step()) {
        if (Time::UnscaledNow() >= limit) throw DriveException(target.ToString() + " is still there");
    }
}

bool Person::Sees(const Target& target) {
    // The values of Reach are ordered, so this accepts a control that is switched off but not one
    // that is covered.
    return Sight::Find(target).State >= Reach::Unresponsive;
}

void Person::Tap(const Target& target) {
    TapAt(AwaitTappable(target));
}

void Person::Drag(const Target& from, const Target& to) {
    const Vector2 start = AwaitStill(from, Reach::Unresponsive);
    // The end is looked up once, after the start has settled and before the finger goes down. The
    // stroke keeps to that position even if its target moves meanwhile.
    Stroke(start, Await(to, Reach::Unresponsive).Position, DragFrames, RestFrames);
}

void Person::Fling(const Target& from, const Target& to) {
    const Vector2 start = AwaitStill(from, Reach::Unresponsive);
    Stroke(start, Await(to, Reach::Unresponsive).Position, FlingFrames, 0);
}

void Person::ScrollTo(const Target& target) {
    for (int stroke = 0; stroke < MostScrollStrokes; ++stroke) {
        // Looks again in each round, because the last stroke has moved things. The target need
        // only exist here, so OutOfView is enough.
        const Ref<SceneObject> object = Await(target, Reach::OutOfView).Object;
        // A pixel or a text of the immediate-mode interface has no object, and so nothing to
        // scroll.
        const std::optional<Swipe> swipe = object ? SwipeTowards(*object) : std::nullopt;
        if (!swipe) break;
        Stroke(swipe->from, swipe->to, DragFrames, RestFrames);
    }
    // The loop ends in the same way whether the target has arrived or the strokes ran out; this
    // call tells the two apart and throws if the target stays out of view.
    WaitFor(target);
}

void Person::TurnWheel(const Target& over, Vector2 notches) {
    // The wheel event carries no position, so the mouse has to be over the target beforehand.
    Move(Await(over, Reach::Unresponsive).Position, MousePointer);
    Post(WheelTurn{notches});
    Post(PointerAction{Kind::Leave});
}

void Person::Point(const Target& target) {
    Move(AwaitStill(target, Reach::Unresponsive), MousePointer);
}

void Person::Click(const Target& target) {
    // Taps and clicks share lastTap, so a click soon after a tap in the same place is held back as
    // well.
    const Vector2 position = AwaitTappable(target);
    Move(position, MousePointer);
    Post(PointerAction{Kind::Down, position, MousePointer, MouseButton::Left});
    Post(PointerAction{Kind::Up, position, MousePointer, MouseButton::Left});
}

void Person::MouseDrag(const Target& from, const Target& to, MouseButton button) {
    const Vector2 start = AwaitStill(from, Reach::Unresponsive);
    const Vector2 end = Await(to, Reach::Unresponsive).Position;
    Move(start, MousePointer);
    Post(PointerAction{Kind::Down, start, MousePointer, button});
    for (int frame = 1; frame <= DragFrames; ++frame)
        Post(PointerAction{Kind::Move, Lerp(start, end, static_cast<float>(frame) / DragFrames), MousePointer, button});
    Step(RestFrames);
    Post(PointerAction{Kind::Up, end, MousePointer, button});
}

void Person::Type(std::string_view text) {
    // Gives a field that the previous action tapped a frame in which to start accepting text.
    Step();
    if (!Input::Current().TextEntryArea()) throw DriveException("nothing is waiting for text");
    Post(TypedText{std::string(text)});
}

void Person::Press(KeyStroke stroke) {
    // The modifiers go first, both down and up, and all keys of one pass share a frame. Control
    // with C is sent as control down, C down, a frame, control up, C up, a frame. The flags in the
    // stroke stay set throughout.
    std::vector<Key> keys;
    if (stroke.Control) keys.push_back(Key::LeftControl);
    if (stroke.Shift) keys.push_back(Key::LeftShift);
    if (stroke.Alt) keys.push_back(Key::LeftAlt);
    keys.push_back(stroke.Key);
    for (const bool isDown : {true, false}) {
        stroke.IsDown = isDown;
        for (const Key key : keys) {
            stroke.Key = key;
            Input::Current().Post(stroke);
        }
        Step();
    }
}

void Person::Hold(Key key, double seconds) {
    Input::Current().Post(KeyStroke{key, true});
    // At least one frame passes with the key down, even for zero seconds. With frames of 0.02 s,
    // half a second would be 25 of them.
    Step(std::max(1, RoundToInt(seconds / Time::FrameSeconds)));
    Post(KeyStroke{key, false});
}

void Person::Sleep(double seconds) {
    Step(RoundToInt(seconds / Time::FrameSeconds));
}

void Person::Down(Vector2 position, int pointer) {
    Post(PointerAction{Kind::Down, position, pointer});
}

void Person::Move(Vector2 position, int pointer) {
    Post(PointerAction{Kind::Move, position, pointer});
}

void Person::Up(Vector2 position, int pointer) {
    Post(PointerAction{Kind::Up, position, pointer});
}

void Person::TapAt(Vector2 position) {
    // Called directly, this neither waits nor records the tap, so AwaitTappable does not take it
    // into account.
    Down(position);
    Up(position);
}

void Person::Stroke(Vector2 from, Vector2 to, int frames, int restFrames) {
    Down(from);
    // Counts from 1 because Down has already put the finger at the start; the last step is the
    // whole way to the end.
    for (int frame = 1; frame <= frames; ++frame) Move(Lerp(from, to, static_cast<float>(frame) / frames));
    Step(restFrames);
    Up(to);
}

Sight::Sighting Person::Await(const Target& target, Reach needed) {
    // What has only just been made is not laid out yet.
    if (Time::FrameCount() == 0) Step();
    // Left only by returning or throwing. The look comes before the check of the clock, so even
    // with no patience a target gets one chance.
    for (const double limit = Time::UnscaledNow() + PatienceSeconds;; Step()) {
        Sight::Sighting sighting = Sight::Find(target);
        if (sighting.State >= needed) return sighting;
        if (Time::UnscaledNow() >= limit) throw DriveException(target.ToString() + " " + sighting.Complaint());
    }
}

Vector2 Person::AwaitStill(const Target& target, Reach needed) {
    Vector2 position = Await(target, needed).Position;
    // Still means two frames in a row with less than 0.1 pixel of movement; a larger move starts
    // the count again.
    for (int frame = 0, stillFrames = 0; frame < SettlingFrames && stillFrames < 2; ++frame) {
        Step();
        const Vector2 before = std::exchange(position, Await(target, needed).Position);
        stillFrames = glm::distance(before, position) < 0.1f ? stillFrames + 1 : 0;
    }
    return position;
}

// A person looks at what has come up before tapping it. A tap where the last one was, sooner than that, would be the
// second of a double tap, which clicks only what the first one hit: such as the next page's button in the same place.
Vector2 Person::AwaitTappable(const Target& target) {
    Vector2 position = AwaitStill(target, Reach::Ready);
    const auto isSecondTap = [&] {
        return lastTap && Time::UnscaledNow() - lastTap->time <= EventSystem::DoubleClickSeconds &&
               glm::distance(lastTap->position, position) < EventSystem::Current().DragThreshold();
    };
    if (isSecondTap()) {
        while (isSecondTap()) Step();
        // The target may have moved or been replaced during the wait, so its position is found
        // afresh.
        position = AwaitStill(target, Reach::Ready);
    }
    // Recorded before the tap is sent, so callers must tap at this position straight away.
    lastTap = LastTap{Time::UnscaledNow(), position};
    return position;
}

void Person::Post(DeviceEvent event) {
    Input::Current().Post(std::move(event));
    Step();
}

void Person::Step(int frames) {
    // Zero or fewer frames do nothing. An exception from AfterFrame passes out through the gesture
    // in progress, whose remaining events are then not sent.
    for (int frame = 0; frame < frames; ++frame) {
        Engine::Current().StepFakeClock();
        AfterFrame();
    }
}

}  // namespace Praxim
