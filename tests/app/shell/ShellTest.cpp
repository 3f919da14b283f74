/*
 * Registers the application's classes with a test's engine and fixes the screen at 540 by 960.
 */
#include "tests/app/shell/ShellTest.h"

#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {

void ShellWidgetTest::RegisterOnAScreen(Engine& engine) {
    RegisterApplication(engine);
    CanvasSystem::Current().SetScreenSize({540, 960});
}

}  // namespace Praxim
