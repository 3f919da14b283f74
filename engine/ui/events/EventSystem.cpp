/*
 * Turns a frame's device events into handler calls on scene objects. `Process` passes the events
 * in order to the `Handle` overloads, then looks again at what lies under each pointer. A press
 * lives in its `Pointer` entry from `Press` through `Move` and perhaps `BeginDrag` to `Release`,
 * which empties it again. `Hover` refreshes the hovered object and its ancestors, so it runs
 * before the steps that choose a target from them. Keys and text go to the selected object
 * instead.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;

/// How far back a pointer's velocity looks.
constexpr double TrailSeconds = 0.08;

/// The nearest object, from `start` up, all of whose drag handlers want the drag; or else the nearest that has any.
Ref<SceneObject> ChooseDragTarget(const Ref<SceneObject>& start, const PointerData& data) {
    const Ref<SceneObject> innermost = NearestHandler<IDragHandler>(start);
    for (auto object = innermost; object; object = NearestHandler<IDragHandler>(object->Parent())) {
        // One handler that declines is enough to pass the drag on to the ancestors.
        if (!Ask<IDragHandler>(object, [&](IDragHandler& handler) { return !handler.WantsDrag(data); })) return object;
    }
    return innermost;
}

}  // namespace

EventSystem& EventSystem::Current() {
    return Engine::Current().State<EventSystem>();
}

Ref<SceneObject> EventSystem::ObjectAt(Vector2 position) {
    const auto graphics = CanvasSystem::Current().GraphicsAt(position);
    // A graphic hides whatever the ray casters would hit behind it.
    if (!graphics.empty()) return Ref(graphics.front()->Object());
    const auto hit = Current().CastBeyondInterface(position);
    return hit ? hit->Object : nullptr;
}

void EventSystem::AddRaycaster(Ref<Component> raycaster) {
    if (raycaster && std::ranges::count(raycasters, raycaster) == 0) raycasters.push_back(std::move(raycaster));
}

void EventSystem::RemoveRaycaster(const Component& raycaster) {
    // Empty references are swept out along with the one that leaves.
    std::erase_if(raycasters, [&](const Ref<Component>& known) { return !known || known.Get() == &raycaster; });
}

std::optional<PointerHit> EventSystem::CastBeyondInterface(Vector2 position) const {
    std::optional<PointerHit> nearest;
    for (const Ref<Component>& component : raycasters) {
        const auto* raycaster = dynamic_cast<const IPointerRaycaster*>(component.Get());
        if (!raycaster || !component->IsActiveAndEnabled()) continue;
        std::optional<PointerHit> hit;
        Guarded([&] { hit = raycaster->CastAt(position); }, component.Get());
        // At equal distances the ray caster added first wins. One that throws leaves `hit` empty
        // and does not stop the others.
        if (hit && hit->Object && (!nearest || hit->Distance < nearest->Distance)) nearest = std::move(hit);
    }
    return nearest;
}

void EventSystem::Select(Ref<SceneObject> object) {
    if (object == selected) return;
    // The new selection is in place before anyone is told. If `OnDeselected` selects something
    // else, the check below keeps `OnSelected` from reaching an object that has already lost the
    // keyboard.
    Send(std::exchange(selected, object), &IFocusHandler::OnDeselected);
    if (object == selected) Send(object, &IFocusHandler::OnSelected);
}

void EventSystem::Process() {
    if (selected && !selected->ActiveInHierarchy()) Select(nullptr);

    Input& input = Input::Current();
    for (const DeviceEvent& event : input.Events()) std::visit([this](const auto& kind) { Handle(kind); }, event);
    FollowMouseSource();

    for (Pointer& pointer : pointers | std::views::values) {
        // The screen may have moved under a pointer that has not.
        Hover(pointer);
        // A pointer held still gets samples too, so its velocity dies down before the release.
        if (pointer.isDown) Track(pointer);
    }

    std::optional<Rect> textEntry;
    // The assignment doubles as the answer: the first handler with an area ends the search, and
    // without one the area is empty.
    Ask<IFocusHandler>(selected, [&](IFocusHandler& focus) { return (textEntry = focus.TextEntryArea()).has_value(); });
    input.SetTextEntryArea(textEntry);
}

void EventSystem::FollowMouseSource() {
    const auto position = mouseSource();
    if (!position) return;
    Pointer& mouse = pointers[MousePointer];
    mouse.isInWindow = true;
    if (*position != mouse.data.Position) Move(mouse, *position);
}

void EventSystem::Handle(const PointerAction& original) {
    PointerAction action = original;
    if (action.Pointer == MousePointer) {
        if (const auto position = mouseSource()) {
            action.Position = *position;
            if (action.What == Kind::Leave) return;
        }
    }
    // Only the press is withheld. A release still gets through, so a press that began elsewhere
    // can end over the claimed place.
    if (action.What == Kind::Down && pointerClaim && pointerClaim(action.Position)) return;
    Pointer& pointer = pointers[action.Pointer];
    pointer.data.Id = action.Pointer;
    if (action.What == Kind::Leave) {
        // The next `Hover` finds nothing under the pointer and sends the exits. A press that is
        // under way stays.
        pointer.isInWindow = false;
        return;
    }

    pointer.isInWindow = true;
    Move(pointer, action.Position);
    if (action.What == Kind::Move || action.Button != MouseButton::Left) return;

    // Anything but an `Up` here cancels the press: a second `Down` without an `Up` between them
    // ends the first with no click and no drop.
    if (pointer.isDown) Release(pointer, action.What != Kind::Up);
    if (action.What == Kind::Down) {
        Press(pointer);
    } else if (action.Pointer != MousePointer) {
        // A lifted finger hovers over nothing. The exits must go out before the entry is erased,
        // and `pointer` is invalid afterwards.
        pointer.isInWindow = false;
        Hover(pointer);
        pointers.erase(action.Pointer);
    }
}

void EventSystem::Handle(const WheelTurn& turn) {
    const auto mouse = pointers.find(MousePointer);
    if (mouse == pointers.end()) return;
    if (pointerClaim && pointerClaim(mouse->second.data.Position)) return;
    Hover(mouse->second);
    // A copy, so that the turn does not linger in the data of later events.
    PointerData data = mouse->second.data;
    data.Wheel = turn.Notches;
    for (const Ref<SceneObject>& object : mouse->second.entered) {
        if (Ask<IWheelHandler>(object, [&](IWheelHandler& handler) { return handler.OnWheel(data); })) return;
    }
}

void EventSystem::Handle(const KeyStroke& stroke) {
    // Kept, because `OnKey` may change the selection; a submit still goes to the object that was
    // asked.
    const Ref<SceneObject> target = selected;
    if (Ask<IFocusHandler>(target, [&](IFocusHandler& focus) { return focus.OnKey(stroke); })) {
        if (stroke.IsDown) Input::Current().Consume(stroke.Key);
    } else if (stroke.IsDown && !stroke.IsRepeat && (stroke.Key == Key::Return || stroke.Key == Key::KeypadEnter)) {
        Send(target, &ISubmitHandler::OnSubmit);
    }
}

void EventSystem::Handle(const TypedText& text) {
    Send(selected, &IFocusHandler::OnText, text);
}

void EventSystem::Handle(const Composition& composition) {
    Send(selected, &IFocusHandler::OnComposition, composition);
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    PointerData& data = pointer.data;
    // From x = 100 to 104 the delta is 4; the exchange stores the new position in the same step.
    data.Delta = position - std::exchange(data.Position, position);
    if (!pointer.isDown || data.Delta == Vector2()) return;

    Track(pointer);
    // `origin` is set only until the drag has been decided, so the question comes up once a press.
    // The distance counts from the press: with a threshold of 10, a move by (6, 8) is just enough.
    // `OnBeginDrag` and the first `OnDrag` then come from the same move.
    if (pointer.origin && glm::distance(position, data.PressPosition) >= dragThreshold) BeginDrag(pointer);
    if (!data.IsDragging) return;
    Hover(pointer);
    Send(data.Dragged, &IDragHandler::OnDrag, data);
}

void EventSystem::Press(Pointer& pointer) {
    PointerData& data = pointer.data;
    Hover(pointer);
    const bool isRepeat = Time::UnscaledNow() - lastPress.time < DoubleClickSeconds &&
                          glm::distance(lastPress.position, data.Position) < dragThreshold;
    // Read before the next line overwrites `lastPress` and empties its `clickable`.
    const Ref<SceneObject> repeated = isRepeat ? lastPress.clickable : nullptr;
    // Each press is compared with the one before it, so presses at 0, 0.3 and 0.6 seconds in one
    // place count 1, 2 and 3.
    lastPress = {Time::UnscaledNow(), data.Position, isRepeat ? lastPress.count + 1 : 1};

    pointer.isDown = true;
    pointer.origin = data.Hovered;
    // Movement from before the press must not count towards its velocity.
    pointer.trail.clear();
    Track(pointer);
    data.PressPosition = data.Position;
    data.Delta = {};
    data.ClickCount = lastPress.count;
    data.used = false;

    bool isIntercepted = false;
    // There is no early exit, so the ancestors hear of the press even after one has intercepted
    // it, and the outermost that did becomes the origin.
    for (const Ref<SceneObject>& object : pointer.entered) {
        if (Ask<IDragHandler>(object, [&](IDragHandler& handler) { return handler.InterceptsPress(data); })) {
            isIntercepted = true;
            pointer.origin = object;
        }
    }
    // Selection, press and click are skipped, but `origin` is set, so the pointer can still start
    // a drag.
    if (isIntercepted) return;

    const auto focus = std::ranges::find_if(pointer.entered, [](const Ref<SceneObject>& object) {
        return Ask<IFocusHandler>(object, &IFocusHandler::SelectsOnPress);
    });
    // A press where nothing takes the focus clears the selection.
    Select(focus == pointer.entered.end() ? nullptr : *focus);

    // A second finger on the same control would click it twice.
    const auto pressed = NearestHandler<IPressHandler>(pointer.origin);
    const auto clickable = NearestHandler<IClickHandler>(pointer.origin);
    lastPress.clickable = clickable;
    // The second tap of a double tap is meant for what the first one hit. Where the first has moved the screen on and
    // another control now lies under the finger, such as the next page's button in the same place, it clicks nothing.
    const bool isMeantForIt = !isRepeat || clickable == repeated;
    if (isMeantForIt && !IsHeld(clickable, [](const Pointer& other) { return other.clickable; })) {
        pointer.clickable = clickable;
    }
    if (!IsHeld(pressed, [](const Pointer& other) { return other.data.Pressed; })) data.Pressed = pressed;
    Send(data.Pressed, &IPressHandler::OnPointerDown, data);
}

void EventSystem::BeginDrag(Pointer& pointer) {
    PointerData& data = pointer.data;
    // Emptying `origin` settles the matter for this press. With no drag handler above it, the
    // object keeps its click, however far the pointer strays, if it is released there.
    const auto target = ChooseDragTarget(std::exchange(pointer.origin, nullptr), data);
    if (!target) return;

    pointer.clickable = nullptr;
    // Must come before `Dragged` is set, since `IsHeld` looks at this pointer too.
    if (IsHeld(target, [](const Pointer& other) { return other.data.Dragged; })) return;
    data.Dragged = target;
    data.IsDragging = true;
    if (data.Pressed != target) {
        Send(data.Pressed, &IPressHandler::OnPointerUp, data);
        // Otherwise `Release` would send it a second `OnPointerUp`.
        data.Pressed = nullptr;
    }
    Send(target, &IDragHandler::OnBeginDrag, data);
}

void EventSystem::Release(Pointer& pointer, bool cancelled) {
    PointerData& data = pointer.data;
    Hover(pointer);
    Track(pointer);
    // A cancelled drag must not hand its speed to `OnEndDrag`.
    if (cancelled) data.Velocity = {};
    // Decided before `OnPointerUp` goes out, as that may move or disable what is under the
    // pointer.
    const bool clicks = pointer.clickable && pointer.clickable == NearestHandler<IClickHandler>(data.Hovered);

    Send(data.Pressed, &IPressHandler::OnPointerUp, data);
    if (clicks && !cancelled) Send(pointer.clickable, &IClickHandler::OnPointerClick, data);
    if (data.Dragged && !cancelled) Send(NearestHandler<IDropHandler>(data.Hovered), &IDropHandler::OnDrop, data);
    // Sent after a cancellation as well, so a begun drag gets its end.
    Send(data.Dragged, &IDragHandler::OnEndDrag, data);

    // Cleared last: the handlers above still see the press and the dragged object.
    pointer.isDown = data.IsDragging = false;
    pointer.origin = pointer.clickable = data.Pressed = data.Dragged = nullptr;
}

void EventSystem::Hover(Pointer& pointer) {
    PointerData& data = pointer.data;
    data.Hovered = pointer.isInWindow ? ObjectAt(data.Position) : nullptr;
    std::vector<Ref<SceneObject>> now;
    for (auto object = data.Hovered; object; object = object->Parent()) now.push_back(object);
    if (now == pointer.entered) return;
    data.HoveredObjects = now;

    // The new state is stored before any handler runs. Only the difference is reported: between
    // two buttons of one panel, one exits, the other enters and the panel hears nothing.
    const auto before = std::exchange(pointer.entered, now);
    for (const Ref<SceneObject>& object : before) {
        if (std::ranges::count(now, object) == 0) Send(object, &IHoverHandler::OnPointerExit, data);
    }
    for (const Ref<SceneObject>& object : now) {
        if (std::ranges::count(before, object) == 0) Send(object, &IHoverHandler::OnPointerEnter, data);
    }
}

void EventSystem::Track(Pointer& pointer) {
    auto& trail = pointer.trail;
    const double now = Time::UnscaledNow();
    // One sample per moment: several moves in a frame share a time and would give no span to
    // divide by.
    if (!trail.empty() && trail.back().time == now) trail.pop_back();
    trail.push_back({now, pointer.data.Position});
    while (trail.size() > 2 && now - trail.front().time > TrailSeconds) trail.pop_front();

    const auto span = static_cast<float>(now - trail.front().time);
    // 20 pixels in 0.05 seconds make 400 a second. A lone sample has no span and gives zero.
    pointer.data.Velocity = span > 0 ? (pointer.data.Position - trail.front().position) / span : Vector2();
}

bool EventSystem::IsHeld(const Ref<SceneObject>& object, FunctionRef<Ref<SceneObject>(const Pointer&)> held) const {
    // An empty `object` matches any pointer that holds nothing.
    return std::ranges::any_of(pointers, [&](const auto& entry) { return held(entry.second) == object; });
}

}  // namespace Praxim
