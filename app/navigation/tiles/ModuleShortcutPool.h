#pragma once

#include <vector>

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class ScenarioShortcut;

/// The one stock of scenario tiles that the module lists borrow and give back. Free tiles wait, switched off, under
/// the pool's object; those that the scene placed there at the start are the first stock.
class ModuleShortcutPool final : public Highlander<ModuleShortcutPool> {
public:
    static void Describe(TypeBuilder<ModuleShortcutPool>& type);

    /// A free tile, or a new one, switched on under the parent.
    Ref<ScenarioShortcut> Get(RectTransform& newParent);
    /// Takes a tile back, emptied. One that is gone already is passed over.
    void Recycle(const Ref<ScenarioShortcut>& ms);

private:
    void OnAwake() override;

    Ref<ScenarioShortcut> shortcutTemplate;
    std::vector<Ref<ScenarioShortcut>> unusedShortcuts;
    std::vector<Ref<ScenarioShortcut>> usedShortcuts;
};

}  // namespace Praxim
