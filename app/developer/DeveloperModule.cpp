/*
 * Registers the developer menu, its scene bar and the texture drawer by type, without using the
 * engine passed in.
 */
#include "app/developer/DeveloperModule.h"

#include "app/developer/DeveloperMenu.h"
#include "app/developer/TextureDrawer.h"
#include "engine/reflection/TypeOf.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void RegisterDeveloper(Engine&) {
    RegisterTypes<DeveloperMenu, DeveloperSceneBar, TextureDrawer>();
}

}  // namespace Praxim
