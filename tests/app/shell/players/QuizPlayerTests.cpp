/*
 * Checks what a player works out from its data: the rank predicted from pending duel results, the
 * name to display and the level for a total score. Name format and level table are global settings
 * outside the player, and the tests change them midway. What is expected before a setting exists
 * must therefore be checked before it is made.
 */
#include "app/shell/config/PraximConfig.h"
#include "app/shell/players/Levels.h"
#include "app/shell/players/QuizPlayer.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using QuizPlayerTest = GameEngineTest;

// Builds a player with one pending package holding one record, with a modifier for each amount.
// Empty amounts still leave that record in the list.
QuizPlayer Ranked(int rank, int stars, std::vector<int> amounts) {
    QuizPlayer player;
    player.rank = rank;
    player.stars = stars;
    RecordModifier record;
    for (const int amount : amounts) record.RankModifierList.push_back({.Amount = amount});
    player.RankModifierPackage = {{.OpponentId = 7, .RecordModifierList = {record}}};
    return player;
}

TEST_F(QuizPlayerTest, PendingDuelResultsMoveTheRankByStarSteps) {
    // Five stars make a rank and a lower rank is better, so a position counts as rank * 5 + stars,
    // less the sum of the amounts. Rank 10 with 0 stars is 50; a gain of 1 gives 49, which is rank
    // 9 with 4 stars. In the last case 27 - 2 + 1 = 26, rank 5 with 1 star.
    const struct {
        int rank, stars;
        std::vector<int> amounts;
        RankAndStars predicted;
    } cases[] = {
        {10, 0, {1}, {9, 4}},
        {10, 4, {-1}, {11, 0}},
        {5, 2, {2, -1}, {5, 1}},
    };
    for (const auto& [rank, stars, amounts, predicted] : cases) {
        const QuizPlayer player = Ranked(rank, stars, amounts);
        EXPECT_TRUE(player.HasNewResults());
        EXPECT_EQ(player.GetRankPrediction(), predicted) << rank << " " << stars;
    }
    QuizPlayer unchanged = Ranked(3, 2, {});
    // Ranked leaves an empty record behind, so the list is cleared to have no results pending at
    // all.
    unchanged.RankModifierPackage->front().RecordModifierList.clear();
    EXPECT_FALSE(unchanged.HasNewResults());
    EXPECT_EQ(unchanged.GetRankPrediction(), (RankAndStars{3, 2}));
    // Gains and losses are summed apart, losses as a positive number, and 0 adds to neither.
    EXPECT_EQ(Ranked(1, 1, {3, -2, 0}).PositiveRankModifiers(), 3);
    EXPECT_EQ(Ranked(1, 1, {3, -2, 0}).NegativeRankModifiers(), 2);
}

TEST_F(QuizPlayerTest, TheNameFollowsTheProjectsFormat) {
    const auto player = JsonConverter::Deserialize<QuizPlayer>(
        R"({"id": 4, "username": "kim", "first_name": "Kim", "last_name": "Berg", "picture_link": "a.svg"})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->DisplayName(), "");
    PraximConfig::InitConfig(R"({"name_display_format": 1})");
    // The same player gave an empty name before the config was set, so the format is looked up at
    // each call and not stored when the player is read.
    EXPECT_EQ(player->DisplayName(), "Berg, Kim");
    EXPECT_EQ(player->DisplayName(DisplayFormats::FirstLast), "Kim Berg");
    EXPECT_EQ(player->DisplayName(DisplayFormats::Username), "kim");
    PraximConfig::InitConfig(R"({"name_display_format": 9})");
    EXPECT_EQ(player->DisplayName(), "") << "a format this build does not know";
    // Only the id is set here, so equality goes by the id and ignores the names.
    QuizPlayer same;
    same.UserId = 4;
    EXPECT_EQ(same, *player);
}

TEST_F(QuizPlayerTest, TheTotalScoreDecidesTheLevel) {
    QuizPlayer player;
    int changes = 0;
    player.LevelChanged().AddListener(Detached([&changes] { ++changes; }));
    player.SetTotalScore(700);
    EXPECT_EQ(player.Level, 0);
    Levels::SetData(*XmlConverter::Deserialize<Levels>(
        "<Levels><Level><Id>1</Id><Points>0</Points></Level><Level><Id>2</Id><Points>400</Points></Level></Levels>"));
    // 300 points move the level from 0 to 1, 399 keep it there and 400 reach level 2: three calls,
    // two changes.
    player.SetTotalScore(300);
    player.SetTotalScore(399);
    player.SetTotalScore(400);
    EXPECT_EQ(player.Level, 2);
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace Praxim
