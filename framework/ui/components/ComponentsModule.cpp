#include "framework/ui/components/ComponentsModule.h"

#include "engine/reflection/TypeOf.h"
#include "framework/ui/components/IndexedToggleGroup.h"
#include "framework/ui/components/LoadingCircle.h"
#include "framework/ui/components/ScrollRectEdgeEvents.h"
#include "framework/ui/components/StarRow.h"

namespace Praxim {

void RegisterUiComponents() {
    RegisterTypes<IndexedToggleGroup, LoadingCircle, ScrollRectEdgeElementFader, ScrollRectEventHelper, StarRow,
                  TabNavigationGroup>();
}

}  // namespace Praxim
