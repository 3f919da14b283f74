/*
 * Makes the two localized widgets available as types, and turns a markup token into a
 * LocalizedUIText, added only where the object has none yet.
 */
#include "framework/ui/localized/LocalizedModule.h"

#include "engine/markup/Markup.h"
#include "framework/ui/localized/LocalizedUIText.h"
#include "framework/ui/localized/LocalizedUiImage.h"

namespace Praxim {

void RegisterLocalizedWidgets() {
    RegisterTypes<LocalizedUIText, LocalizedUiImage>();
    Markup::AddObjectAttribute("token", [](SceneObject& object, std::string_view token) {
        object.GetOrAddComponent<LocalizedUIText>()->SetToken(std::string(token));
    });
}

}  // namespace Praxim
