/*
 * Shows and hides icons by switching the child objects of the board on and off, looking them up by
 * name on each call.
 */
#include "framework/characters/appearance/CharacterIcons.h"

#include "engine/scene/SceneObject.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void CharacterIcon::Describe(TypeBuilder<CharacterIcon>& type) {
    type.Field("name", &CharacterIcon::name).Field("icon", &CharacterIcon::icon);
}

void CharacterIcons::Describe(TypeBuilder<CharacterIcons>& type) {
    type.Base<Component>().Method("ShowIcon", &CharacterIcons::ShowIcon);
}

void CharacterIcons::OnCreated() {
    for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(false);
}

// Only the first child of that name is switched. An inactive board is warned of, yet the child's
// own state is still set.
void CharacterIcons::ShowIcon(std::string_view iconName, bool show) {
    if (!Object().ActiveInHierarchy())
        Logger::Warning(Log::MethodWarning(this, "ShowIcon", "Object not active, changes may not be visible"));
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (child->Name() != iconName) continue;
        child->SetActive(show);
        return;
    }
}

}  // namespace Praxim
