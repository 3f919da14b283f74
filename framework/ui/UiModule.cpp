#include "framework/ui/UiModule.h"

#include "framework/ui/localized/LocalizedModule.h"
#include "framework/ui/panels/PanelsModule.h"

namespace Praxim {

void RegisterUi(Engine& engine) {
    RegisterLocalizedWidgets();
    RegisterPanels(engine);
}

}  // namespace Praxim
