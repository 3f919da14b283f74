/*
 * Calls Initialize on a loaded scene's components, root by root; Enabled is read just before each
 * call, so an earlier Initialize can still switch off a later component.
 */
#include "framework/services/launch/AutoInitializer.h"

#include "engine/scene/Scene.h"

namespace Praxim {

void AutoInitializer::OnSceneLoadedInitialization(Scene& scene) {
    for (const Ref<SceneObject>& root : scene.Roots()) {
        if (!root) continue;
        for (const Ref<IInitializable>& found : root->GetComponentsInChildren<IInitializable>(Inactive::Include)) {
            if (found && found.As<Component>()->Enabled()) found->Initialize();
        }
    }
}

}  // namespace Praxim
