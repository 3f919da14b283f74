#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// Offers the moments of its own life as events that a scene can listen to.
class InitializationEventExposer final : public Component {
public:
    struct InitializationEvents {
        InterfacedEngineEvent OnAwake, OnStart, OnAfterFirstFrame, OnEnabled, OnDisabled, OnDestroyed;
        /// In the frame of that number, after which the component disables itself.
        InterfacedEngineEvent OnFrameIndex;

        static void Describe(TypeBuilder<InitializationEvents>& type);
    };

    static void Describe(TypeBuilder<InitializationEventExposer>& type);

    /// The component's own `OnEnabled`, `OnDisabled` and `OnDestroyed` are its callbacks, so the events are
    /// reached through the record.
    InitializationEvents& Events() { return events; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnabled() override { Raise(events.OnEnabled, "OnEnabled"); }
    void OnDisabled() override { Raise(events.OnDisabled, "OnDisabled"); }
    void OnUpdate() override;
    void OnDestroyed() override;

    void Raise(const InterfacedEngineEvent& event, std::string_view moment, std::string_view detail = {}) const;

    InitializationEvents events;
    int frameIndex = -1;
    bool isDebugEnabled = false;
};

}  // namespace Praxim
