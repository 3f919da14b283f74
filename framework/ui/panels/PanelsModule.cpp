#include "framework/ui/panels/PanelsModule.h"

#include "framework/ui/panels/FullscreenPanelSlideshow.h"
#include "framework/ui/panels/MultiStatePanel.h"
#include "framework/ui/panels/PanelSupervisor.h"
#include "framework/ui/panels/TwoStatePanel.h"

namespace Praxim {

void RegisterPanels(Engine& engine) {
    RegisterTypes<FullscreenPanel, FullscreenPanelSlideshow, MultiStatePanel, PanelHelper, PanelPosition,
                  TwoStatePanel>();
    PanelSupervisor::CreateSceneListener(engine);
}

}  // namespace Praxim
