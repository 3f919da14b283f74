#include "app/shell/router/QuizGUI.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

class NumberFormatTest : public ShellTest {};

// The result page and the highscores group a score's digits by the language's rule; so does every other page.
TEST_F(NumberFormatTest, PointsAreGroupedAlikeOnEveryPageInEitherLanguage) {
    ScenarioData::Data()->GetScenario("first-day")->UpdatePlayerData(4, 0, 4000, 100);
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(4, 0, 250, 100);
    ScenarioData::ScenariosUpdated().Invoke();
    user.WaitFor("4,250");
    user.Tap("@BottomBar/Play");
    user.WaitFor("Loading dock");
    user.WaitFor("4,250");
    user.Tap("Loading dock");
    user.Tap("Your first day");
    user.WaitFor("@ScenarioIntroductionPanel/Play");
    user.WaitFor("4,000");
    user.Tap("@ScenarioIntroductionPanel/Close");

    App::State::SetLanguage("norwegian");
    QuizGUI::Instance().ShowHome();
    ScenarioData::ScenariosUpdated().Invoke();
    user.WaitFor("4 250");
}

// A language switch on the home page groups its score by the new rule at once, with nothing else happening.
TEST_F(NumberFormatTest, AScoreOnShowIsGroupedAgainWhenTheLanguageChanges) {
    ScenarioData::Data()->GetScenario("first-day")->UpdatePlayerData(4, 0, 4000, 100);
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(4, 0, 250, 100);
    ScenarioData::ScenariosUpdated().Invoke();
    user.WaitFor("4,250");
    App::State::SetLanguage("norwegian");
    user.WaitFor("4 250");
    EXPECT_FALSE(user.Sees("4,250"));
}

}  // namespace
}  // namespace Praxim
