#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class Camera;

/// A component of a touchable object in the 3D world, told what the fingers do to it.
class ITouchInputHandler {
public:
    virtual void OnTap() = 0;
    virtual void OnTouchStart() = 0;
    virtual void OnTouchEnd() = 0;
    /// True when this handler takes the drag.
    virtual bool OnStartDrag() = 0;
    virtual void OnEndDrag() = 0;

protected:
    ~ITouchInputHandler() = default;
};

/// The test mode that a hidden gesture of several fingers switches.
namespace DebugModeTouch {

IEngineEventOf<bool>& OnTestModeChanged();
void ToggleTestMode();

}  // namespace DebugModeTouch

/// Follows up to ten fingers over the 3D world: tells the handlers of the object under a new touch of its start, end,
/// tap and drag, and passes touches on to the player's camera control. A sequence of finger counts toggles test mode.
class TouchInput final : public Component {
public:
    struct TouchInputData {
        std::vector<Ref<ITouchInputHandler>> TouchInterfaces;
        Touch TouchData;
        Ref<SceneObject> TouchObject;
        float StartTime = 0;
        Vector2 StartPos{};
        bool HasMoved = false;
        bool IsDrag = false;
        /// Began on the screen's graphics, whose tap it is, also when they close under the finger.
        bool OnGraphics = false;
    };

    static constexpr int MaxFingers = 10;

    static void Describe(TypeBuilder<TouchInput>& type);

    /// The camera that touches are cast from instead of the main camera.
    static Ref<Camera> OverrideCamera();
    static void SetOverrideCamera(Ref<Camera> camera);

    const TouchInputData& Finger(int finger) const { return touches.at(finger); }

    TouchInput();

private:
    void OnUpdate() override;
    void Began(const Touch& touch);
    void Moved(const Touch& touch);
    void Ended(const Touch& touch);
    void FindTouched(TouchInputData& data, Vector2 position) const;
    void CheckGesture();

    std::array<TouchInputData, MaxFingers> touches;
    float tapTimeLimit = 0.5f;
    /// Of the screen's width, in per cent.
    float dragStartLimit = 1;
    std::vector<int> toggleDevSequence;
    std::deque<int> currentSequence;
    int nextTouchCount = 0;
    int previousTouchCount = 0;
    bool warnedOfSingleTouch = false;
};

/// Reports where the pointer is for the event system: the middle of the screen while the system's cursor is locked.
class LockedCursorInput final : public Component {
public:
    static void Describe(TypeBuilder<LockedCursorInput>& type);

    Vector2 PointerPosition() const;
};

/// Keeps the user interface and the 3D objects answering the mouse while its cursor is locked for looking around: the
/// pointer enters, leaves, clicks and drags at the middle of the screen.
class LockedCursorInputModule final : public Component {
public:
    static void Describe(TypeBuilder<LockedCursorInputModule>& type);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    std::optional<Vector2> Position() const;

    Ref<LockedCursorInput> input;
};

}  // namespace Praxim
