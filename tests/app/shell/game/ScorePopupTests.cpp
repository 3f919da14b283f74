#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/effects/Banners.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using ScorePopupTest = GameEngineTest;

TEST_F(ScorePopupTest, PointsCountOnlyWhenTheirPopupArrives) {
    Markup::Create(R"(<Object name="Canvas"><Canvas/><Object template="game/ScorePopups"/></Object>)");
    Step();
    PraximScoreHandler& handler = PraximScoreHandler::Instance();
    handler.SetCurrentScore(100);
    const auto answer = [](int points) {
        EventBus::Publish<PraximScoreEventMessage>(ScoringDefinition("Answer", "Minigame", points),
                                                   EventLocation::Screen(200, 300), points > 0, true);
    };
    log.Allow("'on the fly'");
    answer(0);
    EXPECT_FALSE(Scenes::Find("Popup"));
    answer(-25);
    const Ref<SceneObject> popup = Scenes::Find("Popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetComponent<Text>()->GetText(), "-25");
    EXPECT_THAT(popup->GetComponent<QuorbleElement>()->Class(), testing::Contains("negative-score"));
    EXPECT_EQ(handler.CurrentScore(), 100);
    StepSeconds(2);
    EXPECT_EQ(handler.CurrentScore(), 75);
    EXPECT_FALSE(popup);
}

TEST_F(ScorePopupTest, BannersComeOneAfterAnotherAndTheirPointsCountWhenTheyArrive) {
    Markup::Create(R"(<Object name="Canvas"><Canvas/><Object template="game/ScorePopups"/></Object>)");
    Step();
    PraximScoreHandler& handler = PraximScoreHandler::Instance();
    BannerManager& banners = BannerManager::Instance();
    banners.Show("QUICK ANSWER", 20, "QuickAnswer");
    banners.Show("3X COMBO", 50, "Combo1");
    banners.Show("QUICK ANSWER", -25, "");
    const Ref<BannerItem> first = banners.ActiveBannerItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Score(), 20);
    StepSeconds(1.0);
    EXPECT_EQ(handler.CurrentScore(), 0);
    std::vector<int> shown{first->Score()}, scores;
    Ref<BannerItem> last = first;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        if (banners.ActiveBannerItem() && banners.ActiveBannerItem() != last) {
            last = banners.ActiveBannerItem();
            shown.push_back(last->Score());
        }
        if (scores.empty() || scores.back() != handler.CurrentScore()) scores.push_back(handler.CurrentScore());
    }
    EXPECT_EQ(shown, (std::vector<int>{20, 50, -25}));
    EXPECT_EQ(scores, (std::vector<int>{0, 20, 70, 45}));
    EXPECT_FALSE(banners.ActiveBannerItem());
}

TEST_F(ScorePopupTest, ABurstGoesOffOnlyForTheScoresOfItsMode) {
    const Ref<SceneObject> layer = Markup::Create(R"(<Object name="Bursts">
          <SpawnOnScoreEvent Mode="PositiveOnly" TraceLevel="Warning" Template="@Burst"/>
          <Object id="Burst" active="false"><ParticleSystem duration="0.5"/></Object>
        </Object>)");
    log.Allow("'on the fly'");
    const auto score = [](int points) {
        EventBus::Publish(ScoringDefinition("Answer", "Minigame", points).CreateEvent(EventLocation::Screen(10, 10)));
    };
    score(-10);
    EXPECT_EQ(layer->ChildCount(), 1);
    score(20);
    EXPECT_EQ(layer->ChildCount(), 2);
    StepSeconds(1);
    EXPECT_EQ(layer->ChildCount(), 1);
}

}  // namespace
}  // namespace Praxim
