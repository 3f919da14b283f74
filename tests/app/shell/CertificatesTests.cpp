#include "app/shell/router/QuizGUI.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/MyCertificatesPanel.h"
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

// Home's count of certified scenarios opens every certificate of the module, those earned first.
TEST_F(CertificatesTest, TheCertifiedCountAtHomeListsTheCertificatesEarnedFirst) {
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(5, 0, 5000, 100);
    const auto all = Certificates::GetAllCertificates();
    ASSERT_GE(all.size(), 2u);
    ASSERT_TRUE(all.front()->IsUnlocked() && !all.back()->IsUnlocked()) << "the sample earns its first by lifting";
    user.Tap("@StartPage/Certified");
    const std::string earned = "CertificateRow:" + all.front()->Name.Value();
    user.WaitFor("@MyCertificatesPanel/" + earned);
    const Ref<SceneObject> rows = Find<MyCertificatesPanel>()->Object().Find("Rows/content");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Children().front()->Name(), earned);
}

}  // namespace
}  // namespace Praxim
