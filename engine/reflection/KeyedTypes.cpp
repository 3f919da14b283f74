/*
 * Describes curves and gradients by text alone, read by their own `Parse`, without listing fields.
 */
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void Describe(TypeBuilder<Curve>& type) {
    type.TextForm(&Curve::Parse);
}

void Describe(TypeBuilder<Gradient>& type) {
    type.TextForm(&Gradient::Parse);
}

}  // namespace Praxim
