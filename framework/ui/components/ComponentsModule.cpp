#include "framework/ui/components/ComponentsModule.h"

#include "engine/reflection/TypeOf.h"
#include "framework/ui/components/StarRow.h"

namespace Praxim {

void RegisterUiComponents() {
    RegisterTypes<StarRow>();
}

}  // namespace Praxim
