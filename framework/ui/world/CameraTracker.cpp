/*
 * Keeps one camera controller in the engine's state and passes on its changes of camera, so
 * listeners subscribe once here, whichever controller comes or goes. Register stores the
 * controller and hooks its event to the shared one through Relay; Unregister undoes both. Current
 * asks the stored controller each time and caches no camera.
 */
#include "framework/ui/world/CameraTracker.h"

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Camera.h"

namespace Praxim {
namespace {

struct TrackerState : Trackable {
    ICameraController* cameraController = nullptr;
    // Tested beside the raw pointer before that is followed, so a controller destroyed without
    // Unregister counts as none and a new one can take its place.
    Ref<Trackable> controllerLife;
    InterfacedEngineEventOf<Ref<Camera>> onCurrentCameraChanged;

    void Relay(Ref<Camera> camera) { onCurrentCameraChanged.Invoke(std::move(camera)); }
};

TrackerState& State() {
    return Engine::Current().State<TrackerState>();
}

ActionOf<Ref<Camera>> Relay() {
    TrackerState& state = State();
    return {&state, &TrackerState::Relay};
}

}  // namespace

Ref<Camera> CameraTracker::Current() {
    const TrackerState& state = State();
    return state.cameraController && state.controllerLife ? state.cameraController->CurrentCamera() : nullptr;
}

IEngineEventOf<Ref<Camera>>& CameraTracker::OnCurrentCameraChanged() {
    return State().onCurrentCameraChanged;
}

void CameraTracker::Register(ICameraController& controller) {
    TrackerState& state = State();
    if (state.cameraController && state.controllerLife) {
        Logger::Warning("Another camera controller already registered");
    } else {
        state.cameraController = &controller;
        // The controller must also be a Trackable, else the cast throws std::bad_cast.
        state.controllerLife = Ref<Trackable>(&dynamic_cast<Trackable&>(controller));
    }
    controller.OnCurrentCameraChanged().Subscribe(Relay());
}

void CameraTracker::Unregister(ICameraController& controller) {
    TrackerState& state = State();
    if (state.cameraController == &controller) {
        state.cameraController = nullptr;
        state.controllerLife = nullptr;
    } else {
        Logger::Warning("Camera controller wasn't registered");
    }
    controller.OnCurrentCameraChanged().RemoveListener(Relay());
}

}  // namespace Praxim
