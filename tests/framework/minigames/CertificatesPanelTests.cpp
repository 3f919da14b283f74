/*
 * Opens the certificates panel over two scenarios and three certificates and checks the order and
 * look of its rows. The scenarios are parsed and the certificates set up first, then one scenario
 * is played, and the panel shows that state when it is populated.
 */
#include <string>
#include <vector>

#include "engine/ui/graphics/Image.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/MyCertificatesPanel.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/ui/panels/FullscreenPanel.h"
#include "tests/framework/ui/PanelTest.h"

namespace Praxim {
namespace {

constexpr std::string_view Catalogue = R"(<ScenarioData><Scenarios>
    <Scenario><ResourceId>a</ResourceId><Id>1</Id></Scenario><Scenario><ResourceId>b</ResourceId><Id>2</Id></Scenario>
  </Scenarios><ScenarioConfig><NumStarsToCertify>4</NumStarsToCertify></ScenarioConfig></ScenarioData>)";

// The certificate is earned once its scenario is certified. The name serves both as resource id
// and as English title, and the row names in the test end in it.
std::string Certificate(std::string_view name, std::string_view scenario) {
    return fmt::format(
        "<Certificate><ResourceId>{0}</ResourceId><IsActive>true</IsActive><Image>certificate</Image>"
        "<Name><Elements><Element><Language>english</Language><Value>{0}</Value></Element></Elements></Name>"
        "<UnlockRequirements><UnlockRequirementContainer><Requirements><ScenarioUnlockRequirement>"
        "<RequirementType>Certified</RequirementType><ScenarioId>{1}</ScenarioId></ScenarioUnlockRequirement>"
        "</Requirements></UnlockRequirementContainer></UnlockRequirements></Certificate>",
        name, scenario);
}

class CertificatesPanelTest : public PanelTest {};

TEST_F(CertificatesPanelTest, ListsEarnedCertificatesFirstAndDimsTheOthers) {
    ScenarioData::ParseScenarioData(Catalogue);
    Certificates::Initialize("<Certificates>" + Certificate("Lifter", "a") + Certificate("Driver", "b") +
                             Certificate("Walker", "b") + "</Certificates>");
    // Full marks for b pass the four stars needed, which earns both Driver and Walker. Scenario a
    // is never played, so Lifter stays locked and moves behind them, though it comes first in the
    // document.
    ScenarioData::Data()->GetScenario(2)->UpdatePlayerData(5, 0, 100, 100);
    Load(R"(<Object template="overlays/MyCertificatesPanel"/>)");
    const Ref<SceneObject> page = canvas->Find("MyCertificatesPanel");
    page->GetComponent<MyCertificatesPanel>()->PopulatePanelAndShow();
    // The panel comes in with a transition, which has to run out before its state is Shown.
    StepSeconds(2);

    std::vector<std::string> rows;
    std::vector<bool> locked, outlined;
    for (const Ref<SceneObject>& row : page->Find("Rows/content")->Children()) {
        // Hidden rows are skipped, so the three lists hold one entry per visible row, in the same
        // order.
        if (!row->ActiveSelf()) continue;
        rows.push_back(row->Name());
        locked.push_back(row->Find("Frame/Locked")->ActiveSelf());
        outlined.push_back(row->Find("Frame/Picture")->GetComponent<Image>()->BorderWidth() > 0);
    }
    EXPECT_THAT(rows, testing::ElementsAre("CertificateRow:Driver", "CertificateRow:Walker", "CertificateRow:Lifter"));
    EXPECT_THAT(locked, testing::ElementsAre(false, false, true));
    EXPECT_THAT(outlined, testing::ElementsAre(true, true, false));
    EXPECT_EQ(page->GetComponent<FullscreenPanel>()->State(), TransitionState::Shown);

    // Opened again, it reuses its rows.
    page->GetComponent<MyCertificatesPanel>()->PopulatePanelAndShow();
    // Hidden children count here too, so rows left over from the first opening would show up.
    EXPECT_EQ(page->Find("Rows/content")->Children().size(), 3u);
}

}  // namespace
}  // namespace Praxim
