/*
 * Moves scenario tiles between a list of free ones and a list of those in use. The free list
 * starts with the tiles found among the pool's children, and when it is empty, Get makes a new
 * tile from the template, so the stock grows with demand.
 */
#include "app/navigation/tiles/ModuleShortcutPool.h"

#include <algorithm>

#include "app/navigation/tiles/ScenarioShortcut.h"

namespace Praxim {

void ModuleShortcutPool::Describe(TypeBuilder<ModuleShortcutPool>& type) {
    type.Base<ObservableBehaviour>().Field("shortcutTemplate", &ModuleShortcutPool::shortcutTemplate);
}

void ModuleShortcutPool::OnAwake() {
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (const auto tile = child->GetComponent<ScenarioShortcut>()) unusedShortcuts.push_back(tile);
    }
}

Ref<ScenarioShortcut> ModuleShortcutPool::Get(RectTransform& newParent) {
    // References to destroyed tiles test as false. They are dropped first, so that the front of
    // the list is a living tile.
    std::erase_if(unusedShortcuts, [](const Ref<ScenarioShortcut>& tile) { return !tile; });
    Ref<ScenarioShortcut> tile;
    if (!unusedShortcuts.empty()) {
        tile = unusedShortcuts.front();
        unusedShortcuts.erase(unusedShortcuts.begin());
        tile->Object().SetParent(newParent.Object());
        tile->Object().SetActive(true);
    } else {
        tile = Instantiate(shortcutTemplate, newParent.Object());
        tile->GetTransform().SetLocalScale(Vector3(1));
    }
    usedShortcuts.push_back(tile);
    return tile;
}

void ModuleShortcutPool::Recycle(const Ref<ScenarioShortcut>& ms) {
    if (!ms || ms->IsDoomed()) return;
    ms->Object().SetActive(false);
    ms->Object().SetParent(Object());
    std::erase(usedShortcuts, ms);
    unusedShortcuts.push_back(ms);
    ms->ResetData();
}

}  // namespace Praxim
