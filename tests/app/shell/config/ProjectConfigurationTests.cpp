/*
 * Checks how PraximConfig takes in a configuration document, answers those who wait for it, and
 * decides which features are on. The first cases pass JSON straight to InitConfig. The others let
 * the document arrive from the test server and follow its effect through sign-in, on scenario
 * access and on a module without levels. InitConfig replaces the current configuration as a whole,
 * so a case may call it again at any moment to change the rules.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "app/shell/config/PraximConfig.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

using ConfigPointer = std::shared_ptr<const PraximProjectConfig>;

class ProjectConfigurationTest : public EngineTest {
protected:
    ProjectConfigurationTest() : EngineTest(&RegisterApplication) {}
};

TEST_F(ProjectConfigurationTest, AFeatureIsOnOnlyByItsExactName) {
    EXPECT_FALSE(PraximConfig::HasFeature(Feature::PlayOffline));
    PraximConfig::InitConfig(R"({"features": ["playoffline", "Wiki", "IgnoreScenarioAccess"], "score_system": 1})");
    // "playoffline" differs from the feature's name in case alone, and that is enough to leave it
    // off.
    EXPECT_FALSE(PraximConfig::HasFeature(Feature::PlayOffline));
    EXPECT_TRUE(PraximConfig::HasFeature(Feature::Wiki));
    EXPECT_TRUE(PraximConfig::HasFeature("Wiki"));
    EXPECT_EQ(PraximConfig::Config()->ScoreSystem, ScoreSystem::New);

    // Nothing is merged with the document before: Wiki is off again, and the score system, which
    // is not named here, returns to Legacy.
    PraximConfig::InitConfig(R"({"offline_mode": 2, "theme": {"elements": [{"type": 13, "color": "#12794A"}]}})");
    EXPECT_FALSE(PraximConfig::HasFeature(Feature::Wiki));
    EXPECT_EQ(PraximConfig::Config()->ScoreSystem, ScoreSystem::Legacy);
    EXPECT_EQ(PraximConfig::Config()->OfflineMode, OfflineMode::ForcedOn);
    EXPECT_EQ(PraximConfig::Config()->Theme.Elements.at(0).Type, ThemeElementType::PositiveColor);
}

TEST_F(ProjectConfigurationTest, ThoseWhoWaitAreAnsweredInTurnAndABadDocumentChangesNothing) {
    std::vector<int> answered;
    int updates = 0;
    PraximConfig::ConfigUpdated().AddListener(Detached([&updates] { ++updates; }));
    PraximConfig::GetConfig().Then(Detached([&answered](const ConfigPointer&) { answered.push_back(1); })).Done();
    PraximConfig::GetConfig().Then(Detached([&answered](const ConfigPointer&) { answered.push_back(2); })).Done();
    // The text fails to parse before anything is stored, so the configuration stays null and both
    // waiting promises stay open.
    EXPECT_THROW(PraximConfig::InitConfig("{features"), JsonException);
    EXPECT_EQ(PraximConfig::Config(), nullptr);
    EXPECT_TRUE(answered.empty());

    PraximConfig::InitConfig(R"({"default_language": "norwegian"})");
    EXPECT_THAT(answered, testing::ElementsAre(1, 2));
    EXPECT_TRUE(PraximConfig::GetConfig().IsResolved());
    PraximConfig::InitConfig("{}");
    // Of the three InitConfig calls the failed one sends no update. The waiting promises are
    // resolved once, so the second good document adds no answers.
    EXPECT_EQ(updates, 2);
    EXPECT_THAT(answered, testing::ElementsAre(1, 2));
}

/// The sample's configuration, as it arrives before sign-in.
class SampleConfigurationTest : public ServerTest {
protected:
    SampleConfigurationTest() : ServerTest({}, &RegisterApplication) {}
};

TEST_F(SampleConfigurationTest, ArrivesBeforeSignInAndDecidesScenarioAccess) {
    AwaitMoment(AccessMoment::BeforeLogin);
    ASSERT_NE(PraximConfig::Config(), nullptr);
    EXPECT_EQ(PraximConfig::Config()->DefaultLanguage, "english");
    EXPECT_TRUE(PraximConfig::HasFeature(Feature::Wiki));

    // The replacement has to come after the server's document, which would otherwise overwrite it,
    // and before sign-in.
    PraximConfig::InitConfig(R"({"features": ["IgnoreScenarioAccess"]})");
    SignIn();
    AwaitMoment(AccessMoment::OnLoggedIn);
    // The scenario "extra" is made up here and the player has no data for it. With
    // IgnoreScenarioAccess it still stays in the list.
    ScenarioData::ParseScenarioData(
        "<ScenarioData><Scenarios><Scenario><ResourceId>extra</ResourceId><ScenarioToken>extra</ScenarioToken>"
        "</Scenario></Scenarios></ScenarioData>");
    log.Take("auto-initialized");
    ASSERT_TRUE(Settles(ScenarioData::GetPlayerData()));
    log.Take("No data found for");
    EXPECT_EQ(ScenarioData::Data()->Scenarios.size(), 1u);
}

/// A module that has no level table.
class WithoutLevelsTest : public ServerTest {
protected:
    WithoutLevelsTest() : ServerTest({.Editable = true}, &RegisterApplication) {}
};

TEST_F(WithoutLevelsTest, SignsInWithoutAnError) {
    AwaitMoment(AccessMoment::BeforeLogin);
    std::filesystem::remove(server.ContentFolder() / "content/Texts/Levels.xml");
    // The table is deleted after a first start, so the restart is what makes the application load
    // its content without it.
    Restart();
    AwaitMoment(AccessMoment::BeforeLogin);
    SignIn();
    AwaitMoment(AccessMoment::OnLoggedIn);
    EXPECT_EQ(log.Take("'Levels' not defined"), 1);
    EXPECT_NE(ScenarioData::Data(), nullptr);
}

}  // namespace
}  // namespace Praxim
