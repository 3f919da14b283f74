/*
 * Registers the pointer component types and hooks input handling into the engine's input phase.
 */
#include "engine/ui/events/EventsModule.h"

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/HitArea.h"
#include "engine/ui/events/Selectable.h"

namespace Praxim {

void RegisterPointerEvents(Engine& engine) {
    RegisterTypes<HitArea, Selectable>();
    engine.On(FramePhase::Input, [] {
        // Comes first, since `Process` reads the events of the frame that begins here.
        Input::Current().BeginFrame();
        EventSystem::Current().Process();
    });
}

}  // namespace Praxim
