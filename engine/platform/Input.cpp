/*
 * Turns posted device events into the state of one frame. `BeginFrame` clears what lasts a single
 * frame, then takes events from `posted` in order until one must wait. Those of ignored fingers
 * are dropped; the others go to `events` and change the keys, buttons, wheel and touches. An event
 * that waits holds back all those behind it, so the order is kept across frames.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;

bool IsOver(const Touch& touch) {
    return touch.State == Touch::Phase::Ended || touch.State == Touch::Phase::Cancelled;
}

}  // namespace

template <class T>
void Input::Switches<T>::Set(T which, bool isDown) {
    if (isDown) {
        // A repeated press of a key already held is no new press, and a release counts only for
        // what was held.
        if (held.insert(which).second) down.insert(which);
    } else if (held.erase(which)) {
        up.insert(which);
    }
}

Input& Input::Current() {
    return Engine::Current().State<Input>();
}

void Input::Post(DeviceEvent event) {
    posted.push_back(std::move(event));
}

void Input::BeginFrame() {
    events.clear();
    keyboardTaken = false;
    keys.down.clear();
    keys.up.clear();
    buttons.down.clear();
    buttons.up.clear();
    wheel = {};
    // This comes before the phases are reset, which would turn lifted fingers into resting ones.
    std::erase_if(touches, IsOver);
    for (Touch& touch : touches) {
        touch.State = Touch::Phase::Stationary;
        touch.Delta = {};
    }

    auto next = posted.begin();
    for (; next != posted.end() && !MustWait(*next); ++next) {
        if (IsIgnored(*next)) continue;
        const DeviceEvent& event = events.emplace_back(std::move(*next));
        if (const auto* action = std::get_if<PointerAction>(&event)) Apply(*action);
        if (const auto* turn = std::get_if<WheelTurn>(&event)) wheel += turn->Notches;
        if (const auto* stroke = std::get_if<KeyStroke>(&event)) keys.Set(stroke->Key, stroke->IsDown);
    }
    posted.erase(posted.begin(), next);
}

// A frame shows each finger in one phase and each press once. What would hide an earlier one waits a frame, which also
// lets the screen answer one tap before it gets the next.
bool Input::MustWait(const DeviceEvent& event) const {
    // Of down, up, down in one batch, the last waits for the next frame. `WentUp` is false while
    // the keyboard is taken, so `BeginFrame` clears that flag first.
    if (const auto* stroke = std::get_if<KeyStroke>(&event)) return stroke->IsDown && WentUp(stroke->Key);
    const auto* action = std::get_if<PointerAction>(&event);
    if (!action || action->What == Kind::Move) return false;
    if (action->Pointer == MousePointer) return action->What == Kind::Down && WentUp(action->Button);
    const auto touch = std::ranges::find(touches, action->Pointer, &Touch::Finger);
    // A quick tap thus shows `Began` in one frame and `Ended` in the next. Moves do not wait.
    return touch != touches.end() && (touch->State == Touch::Phase::Began || IsOver(*touch));
}

bool Input::IsIgnored(const DeviceEvent& event) {
    const auto* action = std::get_if<PointerAction>(&event);
    if (!action || action->Pointer == MousePointer) return false;
    if (action->What == Kind::Down && !multiTouch && !touches.empty()) ignoredFingers.insert(action->Pointer);
    if (!ignoredFingers.contains(action->Pointer)) return false;
    // The finger's last event is still dropped, but its number may count again when it next comes
    // down.
    if (action->What != Kind::Move && action->What != Kind::Down) ignoredFingers.erase(action->Pointer);
    return true;
}

void Input::Apply(const PointerAction& action) {
    if (action.Pointer <= 0 && action.What != Kind::Leave) pointerPosition = action.Position;
    if (action.Pointer != MousePointer) {
        ApplyTouch(action);
    } else if (action.What != Kind::Move && action.What != Kind::Leave) {
        buttons.Set(action.Button, action.What == Kind::Down);
    }
}

void Input::ApplyTouch(const PointerAction& action) {
    const double now = Time::UnscaledNow();
    const auto touch = std::ranges::find(touches, action.Pointer, &Touch::Finger);
    if (touch == touches.end()) {
        if (action.What != Kind::Down) return;
        Touch& began = touches.emplace_back();
        began.Finger = action.Pointer;
        began.Position = action.Position;
        began.changedAt = now;
        return;
    }
    // Several reports in one frame make one change.
    if (touch->changedAt != now) touch->DeltaTime = static_cast<float>(now - std::exchange(touch->changedAt, now));
    // Moves from 10 to 13 and on to 18 within a frame add up to 8, while `DeltaTime` is set by the
    // first of them alone.
    touch->Delta += action.Position - touch->Position;
    touch->Position = action.Position;
    if (action.What == Kind::Up) touch->State = Touch::Phase::Ended;
    if (action.What == Kind::Cancel) touch->State = Touch::Phase::Cancelled;
    // A finger that came down in this frame stays `Began` even if it also moved.
    if (touch->State == Touch::Phase::Stationary) touch->State = Touch::Phase::Moved;
}

}  // namespace Praxim
