#include "app/navigation/map/CategoriesMapPage.h"
#include "app/shell/router/QuizGUI.h"
#include "tests/app/navigation/NavigationTest.h"
#include "tools/drive/Photographer.h"

namespace Praxim {
namespace {

using MapTest = NavigationTest;

TEST_F(MapTest, ShowsTheRootCategory) {
    QuizGUI::Instance().ShowPage("CategoriesMapPage");
    user.WaitFor("Warehouse safety");
    StepSeconds(2);
    Photographer().Save("/tmp/navshots/unit-map.png");
}

}  // namespace
}  // namespace Praxim
