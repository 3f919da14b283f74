/*
 * Checks the summary that ScenarioCache keeps for a resource id, and the way from a scenario to
 * its minigame container, on a small catalogue written as XML. SetUp parses the catalogue and
 * works out the locks before each test. The cache does not follow the player data: a new score
 * shows in it only after the next UpdateFromCatalogue, while UpdateEntry writes an entry directly.
 * Containers are found among those handed to Minigame, so a scenario can name one that is not
 * there yet.
 */
#include <fmt/format.h>

#include "app/Application.h"
#include "app/navigation/scenarios/Progress.h"
#include "app/navigation/scenarios/ScenarioCache.h"
#include "app/navigation/scenarios/ScenarioExtensions.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

/// Scenario N has resource id "sN". The category "two" holds s1 and s2, below it "empty" holds nothing, and s3 has
/// its container step after a video and before a second container.
class CacheTest : public EngineTest {
protected:
    CacheTest() : EngineTest(&RegisterApplication) {}

    void SetUp() override {
        EngineTest::SetUp();
        std::string scenarios;
        for (int id = 1; id <= 3; ++id) {
            const std::string steps =
                id == 3 ? "<VideoStep><VideoName>film</VideoName></VideoStep>"
                          "<MinigameContainerStep><ContainerId>c3</ContainerId></MinigameContainerStep>"
                          "<MinigameContainerStep><ContainerId>other</ContainerId></MinigameContainerStep>"
                        : "";
            // Only s2 depends on another scenario: s1 must have been played. So s2 starts locked
            // while s1 is open, which gives the category "two" one of each.
            const std::string dependency =
                id != 2 ? ""
                        : "<Dependencies><ScenarioDependencyContainer><Dependencies><ScenarioDependency>"
                          "<ScenarioId>s1</ScenarioId><DependencyType>Played</DependencyType>"
                          "</ScenarioDependency></Dependencies></ScenarioDependencyContainer></Dependencies>";
            scenarios +=
                fmt::format("<Scenario><ResourceId>s{0}</ResourceId><Id>{0}</Id>{1}<Steps>{2}</Steps></Scenario>", id,
                            dependency, steps);
        }
        ScenarioData::ParseScenarioData(fmt::format(R"(<ScenarioData><Scenarios>{}</Scenarios><Categories>
            <ScenarioCategory><ResourceId>two</ResourceId><ScenarioIds><int>1</int><int>2</int></ScenarioIds>
              <SubCategories><ScenarioCategory><ResourceId>empty</ResourceId></ScenarioCategory></SubCategories>
            </ScenarioCategory></Categories>
            <ScenarioConfig><NumStarsToCertify>4</NumStarsToCertify></ScenarioConfig></ScenarioData>)",
                                                    scenarios));
        for (const auto& scenario : Data().Scenarios) scenario->PlayerData.CheckScenarioLock();
    }

    static ScenarioData& Data() { return *ScenarioData::Data(); }
};

TEST_F(CacheTest, RemembersACategoryAsLockedOrCertifiedOnlyWhenAllOfItsScenariosAre) {
    ScenarioCache::UpdateFromCatalogue(Data());
    // An entry with default values differs from having no entry: "empty" gets the first although
    // it holds no scenarios, s3 gets the second.
    EXPECT_EQ(ScenarioCache::GetEntry("empty"), ScenarioCacheEntry{}) << "nothing to lock or certify";
    EXPECT_FALSE(ScenarioCache::IsLocked("two")) << "one of the two is open";
    EXPECT_TRUE(ScenarioCache::IsLocked("s2"));
    EXPECT_FALSE(ScenarioCache::GetEntry("s3")) << "listed by no category";

    Data().GetScenarioByResourceId("s1")->UpdatePlayerData(4, 1, 400, 80);
    Data().GetScenarioByResourceId("s2")->UpdatePlayerData(5, 0, 500, 100);
    // Read after both scores are in but before the cache is updated, so it still holds zeros.
    const auto before = ScenarioCache::GetEntry("two");
    ScenarioCache::UpdateFromCatalogue(Data());
    // The fields are locked, certified, percent, stars and points. Stars and points are sums, 4 +
    // 5 = 9 and 400 + 500 = 900. Both scenarios reach the 4 stars needed, so the category is
    // certified, but its percent stays 0.
    EXPECT_EQ(ScenarioCache::GetEntry("two"), (ScenarioCacheEntry{false, true, 0, 9, 900}));
    EXPECT_EQ(ScenarioCache::GetEntry("s1"), (ScenarioCacheEntry{false, true, 80, 4, 400}));
    EXPECT_EQ(before, (ScenarioCacheEntry{false, false, 0, 0, 0})) << "an entry read before is a copy";
    EXPECT_EQ(CategoryProgress::Of(*Data().GetCategory("two")).Percent(), 90);
}

TEST_F(CacheTest, AnIdWithoutAnEntryReadsAsNothing) {
    EXPECT_EQ(ScenarioCache::GetStars("none"), 0);
    EXPECT_FALSE(ScenarioCache::IsCertified("none"));
    EXPECT_EQ(ScenarioCache::GetMaxPercentCorrect("none"), 0);
    ScenarioCache::UpdateEntry("none", true, true, 50, 3, 10);
    // The second write replaces the entry as a whole: the flags go back to false instead of
    // keeping what was reached before.
    ScenarioCache::UpdateEntry("none", false, false, 60, 4, 20);
    EXPECT_EQ(ScenarioCache::GetEntry("none"), (ScenarioCacheEntry{false, false, 60, 4, 20}));
}

TEST_F(CacheTest, FindsAScenariosContainerByItsFirstContainerStep) {
    const Scenario& withSteps = *Data().GetScenarioByResourceId("s3");
    EXPECT_FALSE(ScenarioExtensions::GetContainer(withSteps)) << "c3 has not been downloaded";
    const auto missing = ScenarioExtensions::GetContainerPromise(withSteps);
    ASSERT_TRUE(StepUntil([&missing] { return !missing.IsPending(); }));
    EXPECT_TRUE(missing.IsRejected());

    // Both containers are added, so getting c3 shows that the order of the steps decides and that
    // the video step ahead of it is passed over.
    for (const char* id : {"c3", "other"}) {
        auto container = std::make_shared<MinigameContainer>();
        container->ResourceId = id;
        Minigame::AddContainer(std::move(container));
    }
    EXPECT_EQ(ScenarioExtensions::GetContainer(withSteps)->ResourceId, "c3");
    EXPECT_EQ(ScenarioExtensions::GetContainerPromise(withSteps).Value()->ResourceId, "c3");

    const Scenario& without = *Data().GetScenarioByResourceId("s1");
    EXPECT_FALSE(ScenarioExtensions::GetContainer(without));
    std::string message;
    // No frame is stepped between Catch and the check, so the handler has to run within this call.
    // The promise for the missing c3 above is given frames to settle instead.
    ScenarioExtensions::GetContainerPromise(without).Catch(
        Detached([&message](const Error& error) { message = error.Message(); }));
    EXPECT_EQ(message, "No container connected to that scenario");
}

}  // namespace
}  // namespace Praxim
