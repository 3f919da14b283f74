#include "app/navigation/NavigationModule.h"

#include "app/navigation/util/RectTransformChangeEvents.h"

namespace Praxim {

void RegisterNavigation(Engine& /*engine*/) {
    RegisterTypes<RectTransformChangeEvents>();
}

}  // namespace Praxim
