/*
 * Registers the resize event under the name "dimensionsChanged", on top of what `Component`
 * describes.
 */
#include "app/navigation/util/RectTransformChangeEvents.h"

namespace Praxim {

void RectTransformChangeEvents::Describe(TypeBuilder<RectTransformChangeEvents>& type) {
    type.Base<Component>().Field("dimensionsChanged", &RectTransformChangeEvents::DimensionsChanged);
}

}  // namespace Praxim
