#include "engine/immediate/ImmediateModule.h"

#include "engine/immediate/ImmediateGui.h"
#include "engine/scene/Engine.h"
#include "engine/ui/events/EventSystem.h"

namespace Praxim {

void RegisterImmediateGui(Engine& engine) {
    ImmediateGui& gui = engine.State<ImmediateGui>();
    engine.On(FramePhase::Layout, {&gui, &ImmediateGui::Update});
    engine.State<EventSystem>().SetPointerClaim({&gui, &ImmediateGui::Claims});
}

}  // namespace Praxim
