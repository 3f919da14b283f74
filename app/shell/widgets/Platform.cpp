/*
 * Registers the switches that mark an object for removal. OnCreated makes the decision through
 * ShouldDestroy, which reads destroyOnPC; as that is false by default, an object stays unless told
 * otherwise.
 */
#include "app/shell/widgets/Platform.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void DestroyOnPlatform::Describe(TypeBuilder<DestroyOnPlatform>& type) {
    type.Base<Component>()
        .Field("destroyInEditor", &DestroyOnPlatform::destroyInEditor)
        .Field("destroyOnPC", &DestroyOnPlatform::destroyOnPC)
        .Field("destroyOnMac", &DestroyOnPlatform::destroyOnMac)
        .Field("destroyOnWebGL", &DestroyOnPlatform::destroyOnWebGL)
        .Field("destroyOnIOS", &DestroyOnPlatform::destroyOnIOS)
        .Field("destroyOnAndroid", &DestroyOnPlatform::destroyOnAndroid);
}

}  // namespace Praxim
