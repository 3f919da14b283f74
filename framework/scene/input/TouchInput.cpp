/*
 * Turns raw touches into taps, drags and camera control, and watches for a sequence of finger
 * counts that toggles test mode. A touch casts a ray when it begins, and the object found stays
 * with that finger until it ends; its handlers hear of the touch first, then the player's camera
 * control does. A drag accepted by a handler keeps movement from the camera and is closed through
 * DragManager. The override camera and test mode live in the engine's state, shared by all
 * instances. The last classes place the pointer at the screen centre while the cursor is locked.
 */
#include "framework/scene/input/TouchInput.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/Cursor.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/scene/input/DragManager.h"

namespace Praxim {
namespace {

struct TouchState {
    Ref<Camera> overrideCamera;
    bool isTestModeEnabled = false;
    InterfacedEngineEventOf<bool> onTestModeChangedInternal;
};

TouchState& State() {
    return Engine::Current().State<TouchState>();
}

// Null when there is no player, so callers test the result before use.
Ref<PlayerControl> CameraControl() {
    const Ref<Player> player = Player::Instance();
    return player ? player->CameraControl() : nullptr;
}

float ScreenWidth() {
    return CanvasSystem::Current().ScreenSize().x;
}

}  // namespace

IEngineEventOf<bool>& DebugModeTouch::OnTestModeChanged() {
    return State().onTestModeChangedInternal;
}

void DebugModeTouch::ToggleTestMode() {
    TouchState& state = State();
    // Changed before the event, so a listener that reads the state finds the new value.
    state.isTestModeEnabled = !state.isTestModeEnabled;
    state.onTestModeChangedInternal.Invoke(state.isTestModeEnabled);
}

void TouchInput::Describe(TypeBuilder<TouchInput>& type) {
    type.Base<Component>()
        .Field("tapTimeLimit", &TouchInput::tapTimeLimit)
        .Field("dragStartLimit", &TouchInput::dragStartLimit)
        .Field("toggleDevSequence", &TouchInput::toggleDevSequence);
}

TouchInput::TouchInput() : toggleDevSequence{1, 2, 3, 2, 1, 3, 1, 2, 3, 2, 1} {}

Ref<Camera> TouchInput::OverrideCamera() {
    return State().overrideCamera;
}

void TouchInput::SetOverrideCamera(Ref<Camera> camera) {
    TouchState& state = State();
    if (state.overrideCamera == camera) return;
    Logger::Info(camera ? "Setting TouchInput.OverrideCamera to " + camera->Object().Name()
                        : std::string("Setting TouchInput.OverrideCamera to null"));
    state.overrideCamera = std::move(camera);
}

void TouchInput::OnUpdate() {
    CheckGesture();
    for (const Touch& touch : Input::Current().Touches()) {
        // The finger number indexes the touches array, so others are skipped here. CheckGesture
        // still counts them.
        if (touch.Finger < 0 || touch.Finger >= MaxFingers) continue;
        switch (touch.State) {
            case Touch::Phase::Began: Began(touch); break;
            case Touch::Phase::Moved: Moved(touch); break;
            case Touch::Phase::Ended: Ended(touch); break;
            case Touch::Phase::Stationary:
            case Touch::Phase::Cancelled: break;
        }
    }
}

void TouchInput::Began(const Touch& touch) {
    TouchInputData& data = touches[touch.Finger];
    data.TouchData = touch;
    data.StartTime = static_cast<float>(Time::Now());
    data.HasMoved = data.IsDrag = false;
    // Remembered for the whole touch: Ended uses it to keep a tap that began on the user interface
    // from reaching the camera.
    data.OnGraphics = !CanvasSystem::Current().GraphicsAt(touch.Position).empty();
    FindTouched(data, touch.Position);
    data.StartPos = touch.Position;
    if (data.TouchObject) {
        for (const auto& handler : data.TouchInterfaces) {
            if (handler) handler->OnTouchStart();
        }
    }
    if (const Ref<PlayerControl> control = CameraControl()) control->TouchStart(touch.Finger, touch.Position);
}

void TouchInput::Moved(const Touch& touch) {
    TouchInputData& data = touches[touch.Finger];
    data.TouchData = touch;
    // Distance from the start as a percentage of screen width, so the limit does not depend on
    // resolution: 30 on a width of 1000 gives 3.
    const float moved = glm::length(data.StartPos - touch.Position) / ScreenWidth() * 100;
    // While no handler accepts, this asks again on each further move. All handlers are asked, even
    // after one has agreed.
    if (data.TouchObject && moved > dragStartLimit && !data.IsDrag) {
        for (const auto& handler : data.TouchInterfaces) {
            if (handler && handler->OnStartDrag()) data.IsDrag = true;
        }
    }
    // The camera must not turn while an object is being dragged.
    if (data.IsDrag) return;
    if (moved > dragStartLimit) data.HasMoved = true;
    Vector2 movement = touch.Delta;
    // Rescales the delta from the touch's own interval to this frame's: 10 units over 0.02 s
    // become 5 in a frame of 0.01 s. A zero interval would divide by zero, so the delta is then
    // used as it is.
    if (touch.DeltaTime != 0) movement *= Time::DeltaTime() / touch.DeltaTime;
    if (const Ref<PlayerControl> control = CameraControl()) control->TouchMove(touch.Finger, touch.Position, movement);
}

void TouchInput::Ended(const Touch& touch) {
    TouchInputData& data = touches[touch.Finger];
    data.TouchData = touch;
    // A finger that dragged something did not tap it, however quick it was.
    const bool tap = !data.HasMoved && !data.IsDrag && Time::Now() - data.StartTime <= tapTimeLimit;
    if (data.TouchObject) {
        // The end of the touch is reported to all handlers before any of them hears of a tap.
        for (const auto& handler : data.TouchInterfaces) {
            if (handler) handler->OnTouchEnd();
        }
        if (tap) {
            for (const auto& handler : data.TouchInterfaces) {
                if (handler) handler->OnTap();
            }
        }
    }
    if (data.IsDrag) {
        // Stored before EndDrag, because that publishes the object and empties the slot; listeners
        // can then read where it was let go.
        if (const auto& drag = DragManager::Current()) drag->screenPosition = Vector3(touch.Position, 0);
        DragManager::EndDrag();
    }
    if (const Ref<PlayerControl> control = CameraControl()) {
        control->TouchEnd(touch.Finger, touch.Position);
        // The camera gets a tap only if the touch began on neither a touchable object nor the user
        // interface.
        if (!data.TouchObject && !data.OnGraphics && tap) control->TouchTap(touch.Finger, touch.Position);
    }
}

void TouchInput::FindTouched(TouchInputData& data, Vector2 position) const {
    data.TouchInterfaces.clear();
    data.TouchObject = nullptr;
    const Ref<Camera> camera = OverrideCamera() ? OverrideCamera() : Camera::Main();
    if (!camera) return;
    const std::optional<RaycastHit> hit =
        Physics::Raycast(camera->ScreenPointToRay(position), 1000, Physics::AllLayers);
    if (!hit || !hit->Object) return;
    // An object without touch handlers leaves TouchObject null, so the touch counts as one on
    // empty space and its tap can go to the camera.
    data.TouchInterfaces = hit->Object->GetComponents<ITouchInputHandler>();
    if (!data.TouchInterfaces.empty()) data.TouchObject = hit->Object;
}

void TouchInput::CheckGesture() {
    const Input& input = Input::Current();
    // The flag is set only when multi touch is found disabled, and from then on the warning is
    // skipped.
    if (!input.IsMultiTouchEnabled() && !std::exchange(warnedOfSingleTouch, true)) {
        // Once: the device does not change its mind within a run.
        Logger::Warning("Multi touch not enabled, will not be able to activate debug mode");
    }
    const int fingers = static_cast<int>(input.Touches().size());
    // Lifting all fingers keeps the progress made. An empty sequence switches the gesture off.
    if (fingers == 0 || toggleDevSequence.empty()) return;
    if (currentSequence.empty()) currentSequence.assign(toggleDevSequence.begin(), toggleDevSequence.end());
    if (fingers != currentSequence.front()) {
        const bool begun = currentSequence.size() < toggleDevSequence.size();
        // The same count lasts over many frames and is no mistake. With 1, 2, 3 expected, holding
        // two fingers after the 2 just waits for the 3, while falling back to one starts over.
        if (fingers == previousTouchCount || !begun) return;
        // The wrong count is not matched against the first step now, but it can be in the next
        // frame if it is still there.
        currentSequence.assign(toggleDevSequence.begin(), toggleDevSequence.end());
        previousTouchCount = 0;
        return;
    }
    currentSequence.pop_front();
    nextTouchCount = currentSequence.empty() ? -1 : currentSequence.front();
    Logger::Info(fmt::format("Sequence Key Detected: previous:{} current:{} next {}", previousTouchCount, fingers,
                             nextTouchCount));
    previousTouchCount = fingers;
    if (!currentSequence.empty()) return;
    Logger::Info(fmt::format("Toggle test mode: {}", InstanceId()));
    DebugModeTouch::ToggleTestMode();
    // Refilled so that the gesture can toggle test mode back again.
    currentSequence.assign(toggleDevSequence.begin(), toggleDevSequence.end());
}

void LockedCursorInput::Describe(TypeBuilder<LockedCursorInput>& type) {
    type.Base<Component>();
}

Vector2 LockedCursorInput::PointerPosition() const {
    // A locked cursor counts as resting in the middle: (960, 540) on a screen of 1920 by 1080.
    if (SystemCursor::Current().IsLocked()) return CanvasSystem::Current().ScreenSize() / 2.0f;
    return Input::Current().PointerPosition();
}

void LockedCursorInputModule::Describe(TypeBuilder<LockedCursorInputModule>& type) {
    type.Base<Component>();
}

void LockedCursorInputModule::OnCreated() {
    // May be null; Position then falls back on the screen centre itself.
    input = GetComponent<LockedCursorInput>();
}

void LockedCursorInputModule::OnEnabled() {
    EventSystem::Current().SetMousePositionSource({this, &LockedCursorInputModule::Position});
}

void LockedCursorInputModule::OnDisabled() {
    // Takes the callback back, so the event system does not go on asking a disabled module for the
    // position.
    EventSystem::Current().SetMousePositionSource(nullptr);
}

std::optional<Vector2> LockedCursorInputModule::Position() const {
    // Only while locked: otherwise the mouse speaks for itself.
    if (!SystemCursor::Current().IsLocked()) return std::nullopt;
    return input ? input->PointerPosition() : CanvasSystem::Current().ScreenSize() / 2.0f;
}

}  // namespace Praxim
