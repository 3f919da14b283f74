/*
 * Builds a small scenario catalogue as XML, reads it through ScenarioData and checks categories,
 * locks, stars, certificates and navigation. Catalogue writes the document, Read parses it and
 * settles the locks, and the tests then feed in plays through UpdatePlayerData and look at what
 * changed. A play of one scenario can open another, so the order of plays matters within a test.
 * The expected numbers rest on the ids and the nesting in Catalogue.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// Scenario N has resource id "sN", token "tN" and number N. Categories: signs (1, 2) with a sub-category
/// extra (3), and floor (4), whose scenario 4 opens once 1 is played or 2 is certified.
std::string Catalogue(
    std::string_view config = "<ScenarioConfig><NumStarsToCertify>4</NumStarsToCertify></ScenarioConfig>") {
    std::string scenarios;
    for (int id = 1; id <= 4; ++id) {
        // Containers are alternatives to each other: one fulfilled container opens the scenario.
        // That is why the two rules sit in separate containers and not side by side in one.
        const std::string dependencies = id != 4 ? "" : R"(<Dependencies>
              <ScenarioDependencyContainer><Dependencies><ScenarioDependency><ScenarioId>s1</ScenarioId><DependencyType>Played</DependencyType></ScenarioDependency></Dependencies></ScenarioDependencyContainer>
              <ScenarioDependencyContainer><Dependencies><ScenarioDependency><ScenarioId>s2</ScenarioId><DependencyType>Certified</DependencyType></ScenarioDependency></Dependencies></ScenarioDependencyContainer>
            </Dependencies>)";
        // The spaces around the token have to be trimmed by the reader, since the first test
        // expects the bare t1 and looks up t3.
        scenarios += fmt::format(
            "<Scenario><ResourceId>s{0}</ResourceId><Id>{0}</Id><ScenarioToken>  t{0} </ScenarioToken>{1}"
            "<Steps><MinigameContainerStep><ContainerId>c{0}</ContainerId></MinigameContainerStep></Steps></Scenario>",
            id, dependencies);
    }
    // An XML declaration must be the very first thing in a document, so the raw string starts with
    // it. The config argument goes in as a whole element, not as a value.
    return fmt::format(R"(<?xml version="1.0" encoding="utf-8"?>
<ScenarioData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Scenarios>{}</Scenarios>
  <Categories>
    <ScenarioCategory><ResourceId>signs</ResourceId><Id>10</Id><ScenarioIds><int>1</int><int>2</int></ScenarioIds>
      <SubCategories><ScenarioCategory><ResourceId>extra</ResourceId><Id>11</Id><ScenarioIds><int>3</int></ScenarioIds></ScenarioCategory></SubCategories>
    </ScenarioCategory>
    <ScenarioCategory><ResourceId>floor</ResourceId><Id>12</Id><ScenarioIds><int>4</int></ScenarioIds></ScenarioCategory>
  </Categories>
  {}
  <ScenarioSelectionType>Map</ScenarioSelectionType>
</ScenarioData>)",
                       scenarios, config);
}

class CatalogueTest : public FrameworkTest {
protected:
    std::shared_ptr<ScenarioData> Read(const std::string& document = Catalogue()) {
        ScenarioData::ParseScenarioData(document);
        const auto data = ScenarioData::Data();
        // A lock is stored, not worked out at each query, so it is brought up to date here before
        // a test asks IsLocked.
        for (const auto& scenario : data->Scenarios) scenario->PlayerData.CheckScenarioLock();
        return data;
    }
    static std::vector<int> Ids(const std::vector<std::shared_ptr<Scenario>>& scenarios) {
        std::vector<int> ids;
        for (const auto& scenario : scenarios) ids.push_back(scenario->Id);
        return ids;
    }
};

TEST_F(CatalogueTest, ReadsScenariosAndResolvesCategories) {
    const auto data = Read();
    ASSERT_EQ(data->Scenarios.size(), 4u);
    EXPECT_EQ(data->Scenarios[0]->ScenarioToken(), "t1");
    EXPECT_EQ(data->ScenarioSelectionType, ScenarioData::SelectionType::Map);
    EXPECT_EQ(data->GetScenario("t3"), data->GetScenario(3));
    // The sub-category's scenario comes before the category's own: 3 from extra, then 1 and 2 from
    // signs.
    EXPECT_THAT(Ids(data->GetCategory(10)->GetAllScenarios()), ElementsAre(3, 1, 2));
    EXPECT_EQ(data->GetParent(*data->GetCategory("extra")), data->GetCategory("signs"));
    const auto* step = dynamic_cast<const ScenarioStepMinigameContainer*>(data->Scenarios[1]->Steps.at(0).get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->ContainerId, "c2");
}

TEST_F(CatalogueTest, StarsLocksAndCertificatesFollowTheScoreHistory) {
    const auto data = Read();
    Scenario& first = *data->GetScenario(1);
    Scenario& second = *data->GetScenario(2);
    Scenario& fourth = *data->GetScenario(4);
    int fourthChanges = 0;
    fourth.PlayerDataUpdated.AddListener(Detached([&fourthChanges] { ++fourthChanges; }));
    ASSERT_TRUE(fourth.IsLocked());
    EXPECT_EQ(fourth.PlayerData.LockedDependency(), data->GetScenario(1));

    // Plays of the second scenario: correct, incorrect, score, percentage; then stars, certified, fourth locked.
    const struct {
        int correct, incorrect, score, percent;
        int stars;
        bool certified, fourthLocked;
    } history[] = {
        {0, 4, 0, 0, 0, false, true},   {1, 3, 20, 25, 2, false, true}, {3, 1, 50, 79, 3, false, true},
        {2, 2, 10, 50, 3, false, true}, {4, 1, 90, 80, 4, true, false},
    };
    // Stars follow the best percentage so far, not the latest: 79 gives 3 stars, and the later
    // play at 50 leaves them at 3. The play at 80 brings the fourth star, which meets the
    // configured 4, certifies scenario 2 and so opens scenario 4 without a call to
    // CheckScenarioLock here.
    for (const auto& play : history) {
        second.UpdatePlayerData(play.correct, play.incorrect, play.score, play.percent);
        EXPECT_EQ(second.PlayerData.GetNumStars(), play.stars) << play.percent;
        EXPECT_EQ(second.PlayerData.IsCertified(), play.certified) << play.percent;
        EXPECT_EQ(fourth.IsLocked(), play.fourthLocked) << play.percent;
    }
    EXPECT_EQ(fourthChanges, 1);
    EXPECT_EQ(second.PlayerData.Tries, 5);
    EXPECT_EQ(second.PlayerData.Highscore, 90);
    EXPECT_EQ(second.PlayerData.TotalScore, 170);
    // Right and wrong answers both count: 4 + 4 + 4 + 4 + 5 = 21.
    EXPECT_EQ(second.PlayerData.TotalAnswers, 21);
    EXPECT_EQ(second.PlayerData.MaxPercentCorrect, 80);

    // Resetting keeps it open until the lock is looked at again.
    second.ResetPlayerData();
    EXPECT_FALSE(fourth.IsLocked());
    fourth.PlayerData.CheckScenarioLock();
    EXPECT_TRUE(fourth.IsLocked());
    // One percent is enough, because the dependency asks for Played and not for a result. The
    // update itself opens the lock, with no further check.
    first.UpdatePlayerData(1, 0, 10, 1);
    EXPECT_FALSE(fourth.IsLocked());
}

TEST_F(CatalogueTest, CertificationNeedsTheStarsOfTheScenarioOrOfTheCatalogue) {
    const auto data = Read();
    Scenario& scenario = *data->GetScenario(1);
    // The scenario's own requirement goes before the catalogue's 4. At 99 percent the stars would
    // do for the catalogue, but the fifth star takes 100.
    scenario.OverrideStarsToCertify = 5;
    scenario.UpdatePlayerData(9, 1, 90, 99);
    EXPECT_FALSE(scenario.PlayerData.IsCertified());
    scenario.UpdatePlayerData(10, 0, 100, 100);
    EXPECT_TRUE(scenario.PlayerData.IsCertified());

    // A configuration without a number certifies even what was never played.
    const auto lenient = Read(Catalogue("<ScenarioConfig/>"));
    EXPECT_TRUE(lenient->GetScenario(3)->PlayerData.IsCertified());

    // A missing configuration differs from an empty one: a default that asks for 4 stars is put
    // in, and the log says so.
    const auto unconfigured = Read(Catalogue(""));
    EXPECT_EQ(log.Take("ScenarioConfig was auto-initialized"), 1);
    EXPECT_EQ(unconfigured->ScenarioConfig->NumStarsToCertify, 4);
}

TEST_F(CatalogueTest, ARootShowsOnlyWhatIsBelowIt) {
    const auto data = Read();
    int updates = 0;
    ScenarioData::ScenariosUpdated().AddListener(Detached([&updates] { ++updates; }));
    const auto shown = [&] {
        std::vector<std::string> ids;
        for (const auto& category : data->Categories) ids.push_back(category->ResourceId);
        return ids;
    };

    // A root can be named by its number or by its resource id, both as text. Signs has a
    // sub-category, so that is shown in its place.
    data->UpdateRootScenarioCategories("10", true);
    EXPECT_THAT(shown(), ElementsAre("extra"));
    EXPECT_EQ(data->RootCategory, data->GetOriginalCategory("signs"));
    // Setting the same root again changes nothing, so the listener is not called a second time.
    data->UpdateRootScenarioCategories("10", true);
    EXPECT_EQ(updates, 1);

    // Floor has no sub-categories to show, so it appears itself.
    data->UpdateRootScenarioCategories("floor", true);
    EXPECT_THAT(shown(), ElementsAre("floor"));
    data->UpdateRootScenarioCategories("nowhere", false);
    EXPECT_THAT(shown(), ElementsAre("floor"));

    // What is shown is a list of its own: emptying it leaves the tree whole.
    data->UpdateRootScenarioCategories("signs", false);
    data->Categories.clear();
    // Both top-level categories come back after the shown list was emptied, so it is filled from
    // the tree again. RootCategory still points to signs afterwards.
    data->UpdateRootScenarioCategories("", false);
    EXPECT_THAT(shown(), ElementsAre("signs", "floor"));
    EXPECT_EQ(data->GetCategory("signs")->SubCategories.size(), 1u);
    EXPECT_EQ(data->RootCategory, data->GetCategory("signs"));
}

TEST_F(CatalogueTest, RanksCategoriesByTheirProgressAndWalksRoundThem) {
    const auto data = Read();
    data->GetScenario(1)->UpdatePlayerData(1, 1, 10, 40);
    data->GetScenario(2)->UpdatePlayerData(1, 1, 10, 60);
    data->GetScenario(3)->UpdatePlayerData(1, 1, 10, 90);
    // signs: 40 and 60 give 50; extra: 90; floor is locked behind nothing now, at 0.
    data->GetScenario(4)->PlayerData.CheckScenarioLock();
    // The first argument caps the list and the best comes first, so floor, last with 0, drops out
    // of the three.
    const auto ranked = data->GetSortedCategories(2, true);
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0]->ResourceId, "extra");
    EXPECT_EQ(ranked[1]->ResourceId, "signs");

    // The walk wraps round inside one category: after 2 comes 1, and before 1 comes 2. Scenario 3
    // is alone in extra, so it is its own successor and does not step up into signs.
    EXPECT_EQ(data->GetNextScenarioInCategory(2), data->GetScenario(1));
    EXPECT_EQ(data->GetPreviousScenarioInCategory(1), data->GetScenario(2));
    EXPECT_EQ(data->GetNextScenarioInCategory(3), data->GetScenario(3));
    EXPECT_EQ(data->GetNextScenarioInCategory(99), nullptr);
    EXPECT_EQ(log.Take("Unable to find category for scenario -> 99"), 1);
    EXPECT_EQ(data->GetTotalHighscore(), 30);
}

TEST_F(CatalogueTest, CyclesAndUnknownNamesNeitherHangNorLock) {
    const std::string dependency =
        "<ScenarioDependency><ScenarioId>{}</ScenarioId><CategoryId>{}</CategoryId>"
        "<DependencyType>{}</DependencyType></ScenarioDependency>";
    const auto dependsOn = [&](std::string document, int id, std::string scenario, std::string category,
                               std::string type) {
        // The closing tag is part of the match, so id 1 does not also hit the category ids 10, 11
        // and 12.
        const std::string tag = fmt::format("<Id>{}</Id>", id);
        const std::string rule = fmt::format(fmt::runtime(dependency), scenario, category, type);
        return Strings::Replace(document, tag,
                                tag + "<Dependencies><ScenarioDependencyContainer><Dependencies>" + rule +
                                    "</Dependencies></ScenarioDependencyContainer></Dependencies>");
    };
    std::string document = Catalogue();
    // Scenarios 1 and 2 wait for each other, and 3 names a category that does not exist. Each call
    // extends the previous result.
    document = dependsOn(document, 1, "s2", "", "Played");
    document = dependsOn(document, 2, "s1", "", "Perfected");
    const auto data = Read(dependsOn(document, 3, "", "nowhere", "Certified"));
    // The circle keeps both of its scenarios locked, whereas a dependency on an unknown category
    // does not lock.
    EXPECT_TRUE(data->GetScenario(1)->IsLocked());
    EXPECT_TRUE(data->GetScenario(2)->IsLocked());
    EXPECT_FALSE(data->GetScenario(3)->IsLocked());

    // A locked scenario still takes a play. The 100 percent satisfies Perfected and opens 2, but 1
    // stays shut until 2 is played, for which 20 percent will do.
    data->GetScenario(1)->UpdatePlayerData(5, 0, 50, 100);
    EXPECT_FALSE(data->GetScenario(2)->IsLocked());
    EXPECT_TRUE(data->GetScenario(1)->IsLocked());
    data->GetScenario(2)->UpdatePlayerData(1, 4, 10, 20);
    EXPECT_FALSE(data->GetScenario(1)->IsLocked());
}

}  // namespace
}  // namespace Praxim
