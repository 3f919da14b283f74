#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// For a scene that runs without a download, such as the set's NPC scene: installs the module's packaged dialogs when
/// none are loaded yet. It stands before the scene's dialog manager, which registers the loaded dialogs as it awakes.
class PackagedDialogs final : public Component {
public:
    static void Describe(TypeBuilder<PackagedDialogs>& type);

protected:
    void OnCreated() override;
};

}  // namespace Praxim
