/*
 * Checks what a user's own state does to the catalogue of scenarios: it brings in scores, opens
 * locks, and removes scenarios that the user may not play together with categories that this
 * leaves empty. Apply does the common work of signing in, optionally swapping in the small
 * catalogue below, and requesting the player data; the tests then inspect what is left. The
 * updates counter shows whether listeners were told of a change.
 */
#include <memory>
#include <string>

#include <fmt/format.h>

#include "framework/minigames/scenarios/ScenarioData.h"
#include "server/Http.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// "first-day" and "lifting" are scenarios of the server's module; "retired" is not, and "draft" has no token.
/// Category "dock" keeps first-day and retired; "hall" holds only the empty "racks" and "aisles", which hold draft
/// and retired.
constexpr std::string_view Catalogue = R"(<ScenarioData>
  <Scenarios>
    <Scenario><ResourceId>first-day</ResourceId><Id>1</Id><ScenarioToken>first-day</ScenarioToken></Scenario>
    <Scenario><ResourceId>retired</ResourceId><Id>2</Id><ScenarioToken>retired</ScenarioToken></Scenario>
    <Scenario><ResourceId>draft</ResourceId><Id>3</Id></Scenario>
    <Scenario><ResourceId>lifting</ResourceId><Id>4</Id><ScenarioToken>lifting</ScenarioToken>
      <Dependencies><ScenarioDependencyContainer><Dependencies>
        <ScenarioDependency><ScenarioId>first-day</ScenarioId><DependencyType>Played</DependencyType></ScenarioDependency>
      </Dependencies></ScenarioDependencyContainer></Dependencies>
    </Scenario>
  </Scenarios>
  <Categories>
    <ScenarioCategory><ResourceId>dock</ResourceId><Id>1</Id><ScenarioIds><int>1</int><int>2</int><int>4</int></ScenarioIds></ScenarioCategory>
    <ScenarioCategory><ResourceId>hall</ResourceId><Id>2</Id><SubCategories>
      <ScenarioCategory><ResourceId>racks</ResourceId><Id>3</Id><ScenarioIds><int>3</int></ScenarioIds></ScenarioCategory>
      <ScenarioCategory><ResourceId>aisles</ResourceId><Id>4</Id><ScenarioIds><int>2</int></ScenarioIds></ScenarioCategory>
    </SubCategories></ScenarioCategory>
  </Categories>
  <ScenarioConfig><NumStarsToCertify>4</NumStarsToCertify></ScenarioConfig>
</ScenarioData>)";

class UserStateTest : public ServerTest {
protected:
    /// Signs in, takes the catalogue if one is given instead of the module's, and applies the user's state.
    std::shared_ptr<ScenarioData> Apply(const std::string& account, std::string_view catalogue = {}) {
        SignIn(account);
        AwaitMoment(AccessMoment::OnLoggedIn);
        // Parsed after the moment of signing in and before the request for player data, so that
        // the user's state is applied to this catalogue.
        if (!catalogue.empty()) ScenarioData::ParseScenarioData(catalogue);
        // Added after the parsing, so the count covers what applying the player data announces and
        // not the new catalogue.
        ScenarioData::ScenariosUpdated().AddListener({this, [this] { ++updates; }});
        // The promise has to settle well even when the server fails the request; that case is told
        // by the log and by updates staying 0.
        EXPECT_TRUE(Settles(ScenarioData::GetPlayerData()));
        return ScenarioData::Data();
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<ScenarioCategory>>& categories) {
        std::vector<std::string> names;
        for (const auto& category : categories) names.push_back(category->ResourceId);
        return names;
    }

    int updates = 0;
};

TEST_F(UserStateTest, TheScoreCardsBringProgressAndOpenLocks) {
    const auto data = Apply("ingrid");
    const auto first = data->Scenarios.at(0);
    EXPECT_EQ(first->PlayerData.Highscore, 685);
    EXPECT_EQ(first->PlayerData.MaxPercentCorrect, 100);
    EXPECT_EQ(first->PlayerData.GetNumStars(), 5);
    // The score cards bring a highscore but leave Tries at 0, so Tries does not tell whether a
    // scenario has been played.
    EXPECT_EQ(first->PlayerData.Tries, 0);
    EXPECT_FALSE(data->GetScenario("lifting")->IsLocked());
    EXPECT_FALSE(data->HasNotAccessibleScenarios);
    EXPECT_EQ(updates, 1);
}

TEST_F(UserStateTest, ScenariosThatTheUserMayNotPlayGoWithTheCategoriesLeftEmpty) {
    const auto data = Apply(LocalServer::FirstAccount, Catalogue);
    // One message for two removed scenarios: "retired" is reported, "draft" goes without a word
    // because it has no token.
    EXPECT_EQ(log.Take("No data found for: "), 1);
    std::vector<std::string> kept;
    for (const auto& scenario : data->Scenarios) kept.push_back(scenario->ResourceId);
    EXPECT_THAT(kept, ElementsAre("first-day", "lifting"));
    EXPECT_TRUE(data->HasNotAccessibleScenarios);
    // "racks" held 3 and "aisles" held 2, and both scenarios are gone. That empties the two
    // categories and then "hall", which had nothing else.
    EXPECT_THAT(Names(data->Categories), ElementsAre("dock"));
    // Of 1, 2 and 4 the id of "retired" is taken out, and the others keep their order.
    EXPECT_THAT(data->GetCategory("dock")->ScenarioIds, ElementsAre(1, 4));
    // "lifting" depends on "first-day" having been played, which this account has not done.
    EXPECT_TRUE(data->GetScenario("lifting")->IsLocked());
    EXPECT_EQ(updates, 1);
}

TEST_F(UserStateTest, AScenarioWithoutATokenGoesQuietly) {
    // With a token that the server knows, "retired" becomes playable, and "draft" is the one
    // scenario left to go. Two scenarios may share a token.
    const std::string catalogue =
        Strings::Replace(Catalogue, "<ScenarioToken>retired</ScenarioToken>", "<ScenarioToken>lifting</ScenarioToken>");
    const auto data = Apply(LocalServer::FirstAccount, catalogue);
    EXPECT_EQ(data->Scenarios.size(), 3u);
    // Losing a scenario that has no token does not count as one being out of reach.
    EXPECT_FALSE(data->HasNotAccessibleScenarios);
    EXPECT_THAT(Names(data->Categories), ElementsAre("dock", "hall"));
    // "racks" held just the draft and goes, while "aisles" keeps "retired" and so keeps "hall".
    EXPECT_THAT(Names(data->GetCategory("hall")->SubCategories), ElementsAre("aisles"));
}

TEST_F(UserStateTest, AccessCanBeIgnored) {
    // Set before Apply, since access is judged while the player data is applied.
    ScenarioData::SetIgnoreScenarioAccessHook([] { return true; });
    const auto data = Apply(LocalServer::FirstAccount, Catalogue);
    // The count is left unchecked here; the call takes the message out of the log.
    log.Take("No data found for: ");
    EXPECT_EQ(data->Scenarios.size(), 4u);
    // A scenario that the server has nothing on is kept with a highscore of 0.
    EXPECT_EQ(data->GetScenario("retired")->PlayerData.Highscore, 0);
    EXPECT_FALSE(data->HasNotAccessibleScenarios);
}

TEST_F(UserStateTest, AFailedRequestKeepsTheCatalogueAsItWas) {
    // The fault is in place before signing in and lasts, so a repeated request would fail as well.
    server.Fail("GET /api/v1/applications/current", Server::Fault::Error, LocalServer::Always);
    const auto data = Apply(LocalServer::FirstAccount, Catalogue);
    EXPECT_EQ(log.Take("Could not find player data: "), 1);
    // All four remain, even the draft: without the user's data nothing is removed, and listeners
    // hear of no update.
    EXPECT_EQ(data->Scenarios.size(), 4u);
    EXPECT_EQ(updates, 0);
}

}  // namespace
}  // namespace Praxim
