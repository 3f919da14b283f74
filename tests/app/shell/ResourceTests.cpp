#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

using ResourceTest = ShellWidgetTest;

/// The application's scene holds every page, bar and overlay with its templates, each where it is used, so that a
/// misspelt class, field, method, property or id fails here, before anyone opens the screen.
TEST_F(ResourceTest, TheApplicationsSceneReads) {
    EXPECT_NO_THROW(Markup::ReadScene(MainScene));
}

}  // namespace
}  // namespace Praxim
