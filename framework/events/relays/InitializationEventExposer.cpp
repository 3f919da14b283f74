/*
 * Turns a component's lifecycle callbacks into events that listeners can attach to. Each callback
 * passes its event to one shared function, which can log the moment and then invokes the event.
 * The end-of-frame event is queued from the first frame, and the frame-number event is checked at
 * each update until it has been raised.
 */
#include "framework/events/relays/InitializationEventExposer.h"

#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void InitializationEventExposer::InitializationEvents::Describe(TypeBuilder<InitializationEvents>& type) {
    type.Field("onAwake", &InitializationEvents::OnAwake)
        .Field("onStart", &InitializationEvents::OnStart)
        .Field("onAfterFirstFrame", &InitializationEvents::OnAfterFirstFrame)
        .Field("onEnabled", &InitializationEvents::OnEnabled)
        .Field("onDisabled", &InitializationEvents::OnDisabled)
        .Field("onDestroyed", &InitializationEvents::OnDestroyed)
        .Field("onFrameIndex", &InitializationEvents::OnFrameIndex);
}

void InitializationEventExposer::Describe(TypeBuilder<InitializationEventExposer>& type) {
    type.Base<Component>()
        .Field("events", &InitializationEventExposer::events)
        .Field("frameIndex", &InitializationEventExposer::frameIndex)
        .Field("isDebugEnabled", &InitializationEventExposer::isDebugEnabled)
        .Method("Destroy", [](InitializationEventExposer& exposer, Component& component) {
            // Logged first, because the line reads the name through the component about to be
            // destroyed, which is the argument and not this exposer.
            Logger::Info("Destroying component: " + component.Object().Name(), &exposer);
            component.Destroy();
        });
}

void InitializationEventExposer::OnCreated() {
    Raise(events.OnAwake, "OnAwake");
    // This notice does not depend on `isDebugEnabled`.
    if (frameIndex != 0) return;
    Logger::Info(fmt::format("{}::{} ~ Frame Index 0 will never fire, did you mean to use Frame Index 1?",
                             Object().Name(), GetType().Name()),
                 this);
}

void InitializationEventExposer::OnFirstFrame() {
    Raise(events.OnStart, "OnStart");
    // The frame count is read when the queued callback runs, not when it is queued.
    Execute::OnEndOfFrame({this, [this] {
                               Raise(events.OnAfterFirstFrame, "OnAfterFirstFrame",
                                     fmt::format(" - FrameIndex {}", Time::FrameCount()));
                           }});
}

void InitializationEventExposer::OnUpdate() {
    // An exact match: with `frameIndex` 5, frame 4 returns here and frame 5 raises. The default of
    // -1 matches no frame count from zero up.
    if (Time::FrameCount() != frameIndex) return;
    Raise(events.OnFrameIndex, "OnFrameIndex", fmt::format(" - {}", frameIndex));
    SetEnabled(false);
}

void InitializationEventExposer::OnDestroyed() {
    Raise(events.OnDestroyed, "OnDestroyed");
    // Cleared only after the raise, or code-added listeners would miss `OnDestroyed`. An event
    // added to the record needs an entry here too.
    for (InterfacedEngineEvent* each : {&events.OnAwake, &events.OnStart, &events.OnAfterFirstFrame, &events.OnEnabled,
                                        &events.OnDisabled, &events.OnDestroyed, &events.OnFrameIndex}) {
        each->RemoveAllListeners();
    }
}

void InitializationEventExposer::Raise(const InterfacedEngineEvent& event, std::string_view moment,
                                       std::string_view detail) const {
    if (isDebugEnabled)
        Logger::Info(fmt::format("{}::{}.{}(){}", Object().Name(), GetType().Name(), moment, detail), this);
    // Invoked whether or not logging is on.
    event.Invoke();
}

}  // namespace Praxim
