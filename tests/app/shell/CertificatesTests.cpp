#include "app/shell/router/QuizGUI.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

class CertificatesTest : public ShellTest {};

// A locked certificate says what earns it, in the language chosen; once earned it says nothing of the kind.
TEST_F(CertificatesTest, ALockedCertificateSaysWhatEarnsIt) {
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("To earn it: pass Lifting");
    App::State::SetLanguage("norwegian");
    user.WaitFor("Slik får du det: bestå Løfting");
    App::State::SetLanguage("english");

    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(5, 0, 5000, 100);
    ASSERT_TRUE(Certificates::GetAllCertificates().front()->IsUnlocked());
    QuizGUI::Instance().ShowHome();
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("Safe lifter");
    user.WaitUntilAbsent("To earn it: pass Lifting");
}

}  // namespace
}  // namespace Praxim
