#include "engine/kit/KitModule.h"

#include "engine/kit/NavigationDrawer.h"
#include "engine/kit/Ripple.h"
#include "engine/kit/TabView.h"

namespace Praxim {

void RegisterKit(Engine&) {
    RegisterTypes<NavigationDrawer, Ripple, TabPage, TabView>();
}

}  // namespace Praxim
