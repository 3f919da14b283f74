/*
 * Checks what a score event sets off on the screen: a popup that carries the points to the score,
 * and a burst of particles. Both tests publish score events with a screen location, then step time
 * until the spawned objects have gone.
 */
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximScoreHandler.h"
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
    // No points, no popup. This comes first, since a popup left from another answer would be found
    // by the same name.
    answer(0);
    EXPECT_FALSE(Scenes::Find("Popup"));
    answer(-25);
    const Ref<SceneObject> popup = Scenes::Find("Popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetComponent<Text>()->GetText(), "-25");
    EXPECT_THAT(popup->GetComponent<QuorbleElement>()->Class(), testing::Contains("negative-score"));
    // The popup is still on its way, so the score stands at 100. On arrival it takes the 25 off
    // and the popup is destroyed, which empties the reference.
    EXPECT_EQ(handler.CurrentScore(), 100);
    StepSeconds(2);
    EXPECT_EQ(handler.CurrentScore(), 75);
    EXPECT_FALSE(popup);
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
    // The one child is the inactive template itself. A positive score adds a copy, which removes
    // itself once its half second of particles is over.
    EXPECT_EQ(layer->ChildCount(), 1);
    score(20);
    EXPECT_EQ(layer->ChildCount(), 2);
    StepSeconds(1);
    EXPECT_EQ(layer->ChildCount(), 1);
}

}  // namespace
}  // namespace Praxim
