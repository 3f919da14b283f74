/*
 * Registers the widget types in one call; Toggle and ToggleGroup are listed separately, since each
 * has a Describe of its own.
 */
#include "engine/ui/widgets/WidgetsModule.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/LazyColumn.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace Praxim {

void RegisterWidgets(Engine&) {
    RegisterTypes<Button, Dropdown, DropdownItem, LazyColumn, ScrollView, Slider, Toggle, ToggleGroup>();
}

}  // namespace Praxim
