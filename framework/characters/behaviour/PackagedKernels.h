#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// For a scene that runs without a download, such as the set's NPC scene: installs the module's packaged kernels when
/// none are loaded yet. It stands before the scene's NPCs, whose agents take their kernels as they are created.
class PackagedKernels final : public Component {
public:
    static void Describe(TypeBuilder<PackagedKernels>& type);

protected:
    void OnCreated() override;
};

}  // namespace Praxim
