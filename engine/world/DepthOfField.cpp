/*
 * Gives the type builder the effect's three settings under their names, with Component as the
 * base.
 */
#include "engine/world/DepthOfField.h"

namespace Praxim {

void DepthOfField::Describe(TypeBuilder<DepthOfField>& type) {
    type.Base<Component>()
        .Field("focusDistance", &DepthOfField::focusDistance)
        .Field("focusRange", &DepthOfField::focusRange)
        .Field("blur", &DepthOfField::blur);
}

}  // namespace Praxim
