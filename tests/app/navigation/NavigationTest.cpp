/*
 * Sets the application up, awaits the log-in moment, then the player's data.
 */
#include "tests/app/navigation/NavigationTest.h"

namespace Praxim {

void NavigationTest::SetUp() {
    AppTest::SetUp();
    AwaitMoment(AccessMoment::OnLoggedIn);
    ASSERT_TRUE(ScenarioData::Data());
    Await(ScenarioData::GetPlayerData());
}

}  // namespace Praxim
