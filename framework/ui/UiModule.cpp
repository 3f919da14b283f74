/*
 * Sets up the user interface layer by calling the registration function of each of its modules in
 * a fixed order, handing the engine to those that take it.
 */
#include "framework/ui/UiModule.h"

#include "framework/ui/animations/AnimationsModule.h"
#include "framework/ui/components/ComponentsModule.h"
#include "framework/ui/effects/EffectsModule.h"
#include "framework/ui/localized/LocalizedModule.h"
#include "framework/ui/panels/PanelsModule.h"
#include "framework/ui/theme/ThemeModule.h"

namespace Praxim {

void RegisterUi(Engine& engine) {
    RegisterLocalizedWidgets();
    RegisterPanels(engine);
    RegisterUiAnimations(engine);
    RegisterUiEffects(engine);
    RegisterThemes(engine);
    RegisterUiComponents();
}

}  // namespace Praxim
