/*
 * Registers WebView with the reflection system, under its described fields and method.
 */
#include "engine/web/WebModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/web/WebView.h"

namespace Praxim {

void RegisterWeb(Engine&) {
    RegisterTypes<WebView>();
}

}  // namespace Praxim
