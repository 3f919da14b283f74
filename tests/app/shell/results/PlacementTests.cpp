/*
 * Checks how the competence loader asks for a learner's place and for highscore lists, and which
 * scope each highscore type leads to. The loader is a single shared instance that answers later,
 * so each request is followed by stepping until a callback, a server record or a log line shows
 * that it is done. A place that arrives goes both to the callback and into the scenario's player
 * data.
 */
#include <optional>
#include <string>

#include "app/shell/results/CompetenceDataLoaderAWS.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

/// Ingrid, who leads the sample's highscores.
class PlacementTest : public GameTest {
protected:
    // The catalogue is null until it has loaded after the login. If it never comes, the assertion
    // leaves SetUp before the null pointer is used.
    void SetUp() override {
        GameTest::SetUp();
        AwaitMoment();
        SignIn("ingrid");
        AwaitMoment(AccessMoment::OnLoggedIn);
        ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
        scenario = ScenarioData::Data()->GetScenario("first-day");
    }

    std::shared_ptr<Scenario> scenario;
};

TEST_F(PlacementTest, TheLearnersPlaceIsAskedForAndKept) {
    // Stays empty until the callback runs, so no rank has to stand for "not answered yet".
    std::optional<std::pair<int, int>> placed;
    CompetenceDataLoaderAWS::Instance().GetScenarioPlacement(
        scenario, LeaderboardScope::Company, Detached([&placed](int rank, int of) { placed = {rank, of}; }));
    ASSERT_TRUE(StepUntil([&placed] { return placed.has_value(); }));
    EXPECT_EQ(*placed, std::pair(1, 100));
    // The scenario keeps the rank, 1, as well as passing it to the callback with the total of 100.
    EXPECT_EQ(scenario->PlayerData.CurrentPlacement, 1);
}

TEST_F(PlacementTest, AFailureIsLoggedAndNotCalledBack) {
    server.Fail("/leaderboards/high_score", Server::Fault::Error);
    log.Allow("500");
    bool called = false;
    CompetenceDataLoaderAWS::Instance().GetScenarioPlacement(scenario, LeaderboardScope::Department,
                                                             Detached([&called](int, int) { called = true; }));
    // No callback will tell that the request has failed, so the server's own record is watched.
    // The extra second afterwards gives a wrongly made call time to show up.
    ASSERT_TRUE(StepUntil([this] { return server.Requests().back().ends_with("high_score 500"); }));
    StepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(scenario->PlayerData.CurrentPlacement, 0);
}

TEST_F(PlacementTest, HighscoresAreAskedForInTheirScopeAndLogged) {
    bool called = false;
    CompetenceDataLoaderAWS::Instance().GetHighscores(scenario, HighscoreType::Store, "score", 0, 3,
                                                      Detached([&called](const auto&) { called = true; }));
    // Returns the first info line with the leaderboard prefix, or nothing, so it serves both as
    // the condition to wait for and as the text to check.
    const auto answer = [this]() -> std::optional<std::string> {
        for (const std::string& line : log.Texts(LogKind::Info)) {
            if (line.find("LEADERBOARDS: ") != std::string::npos) return line;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(StepUntil([&answer] { return answer().has_value(); }));
    // Store is asked for as a department, the same mapping that GetScope gives below.
    EXPECT_THAT(*answer(), testing::HasSubstr(R"("scope":"department")"));
    EXPECT_FALSE(called);
}

TEST_F(PlacementTest, HighscoreTypesMapToTheirScopes) {
    EXPECT_EQ(CompetenceDataLoaderAWS::GetScope(HighscoreType::Region), LeaderboardScope::Region);
    EXPECT_EQ(CompetenceDataLoaderAWS::GetScope(HighscoreType::Store), LeaderboardScope::Department);
    // Near me falls back to Company here, while HighscoreGetterAWS::ScopeOf gives Department for
    // it, so one mapping cannot stand in for the other.
    for (const HighscoreType other : {HighscoreType::All, HighscoreType::Global, HighscoreType::NearMe}) {
        EXPECT_EQ(CompetenceDataLoaderAWS::GetScope(other), LeaderboardScope::Company);
    }
}

}  // namespace
}  // namespace Praxim
