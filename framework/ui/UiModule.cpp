#include "framework/ui/UiModule.h"

#include "framework/ui/panels/PanelsModule.h"

namespace Praxim {

void RegisterUi(Engine& engine) {
    RegisterPanels(engine);
}

}  // namespace Praxim
