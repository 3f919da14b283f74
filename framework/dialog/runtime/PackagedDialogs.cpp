#include "framework/dialog/runtime/PackagedDialogs.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/model/Dialogs.h"

namespace Praxim {

void PackagedDialogs::Describe(TypeBuilder<PackagedDialogs>& type) {
    type.Base<Component>();
}

void PackagedDialogs::OnCreated() {
    if (!Dialogs::All().empty()) return;
    // A failure is logged, and the scene runs on without dialogs.
    Dialogs::Initialize({}).Done();
}

}  // namespace Praxim
