/*
 * Makes the icon, the input field and both text components known as types.
 */
#include "engine/ui/text/TextModule.h"

#include "engine/ui/text/Icon.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"

namespace Praxim {

void RegisterText(Engine&) {
    RegisterTypes<Icon, InputField, RichText, Text>();
}

}  // namespace Praxim
