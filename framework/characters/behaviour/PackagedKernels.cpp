/*
 * Loads kernels from an empty argument when the component is created, unless some are loaded
 * already.
 */
#include "framework/characters/behaviour/PackagedKernels.h"

#include "framework/characters/behaviour/AIKernel.h"

namespace Praxim {

void PackagedKernels::Describe(TypeBuilder<PackagedKernels>& type) {
    type.Base<Component>();
}

void PackagedKernels::OnCreated() {
    if (!AIKernels::Loaded()) AIKernels::LoadKernels({});
}

}  // namespace Praxim
