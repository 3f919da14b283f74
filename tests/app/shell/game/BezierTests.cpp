/*
 * Checks the flight of single items along a curve, the spawner that launches several of them, and
 * the stroke that draws such a curve as points. Time is advanced by StepSeconds, so the limits
 * below are seconds of flight. A Ref turns false once its target is destroyed, which is how the
 * cases see that an item is gone.
 */
#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/game/effects/BezierStroke.h"
#include "engine/scene/Transform.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using BezierTest = GameEngineTest;

TEST_F(BezierTest, AnItemFliesForItsSpeedCurvesLengthAndASpeedOfNothingStillMoves) {
    const Ref<BezierItem> item = Add<BezierItem>("Popup");
    const Promise arrived = item->ConfigureAndRun({0, 0, 0}, {100, 0, 0}, {0, 50, 0}, {100, 50, 0});
    // Without a speed curve of its own the flight takes about one second: still open after 0.9,
    // arrived by 1.1.
    StepSeconds(0.9);
    EXPECT_TRUE(arrived.IsPending());
    EXPECT_GT(item->GetTransform().Position().x, 50);
    StepSeconds(0.2);
    EXPECT_TRUE(arrived.IsResolved());
    Step();
    EXPECT_FALSE(item);

    const Ref<BezierItem> slow = Add<BezierItem>("Slow");
    slow->SetDestroyObjectOnEnd(false);
    // This curve is zero from start to end. The item still creeps along and arrives between 9.5
    // and 10.5 seconds, so the promise cannot hang.
    const Promise crawled = slow->ConfigureAndRun({0, 0, 0}, {10, 0, 0}, {}, {10, 0, 0}, Curve::Linear(0, 0, 1, 0));
    StepSeconds(9.5);
    EXPECT_TRUE(crawled.IsPending());
    StepSeconds(1);
    EXPECT_TRUE(crawled.IsResolved());
    Step();
    // The item goes a step after its arrival even with the destroying of its object turned off.
    EXPECT_FALSE(slow);
}

TEST_F(BezierTest, ASpawnerLaunchesItemsApartAndTellsOfTheFirstArrivalOnce) {
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    const Ref<SceneObject> popup = SceneObject::Create("Popup", canvas);
    popup->SetActive(false);
    const Ref<BezierSpawner> spawner = Markup::Create(R"(<Object name="Spawner">
          <BezierSpawner spawnAmount="3" spawnInterval="0.1"/>
        </Object>)")
                                           ->GetComponent<BezierSpawner>();
    spawner->SetTemplate(popup);
    int arrivals = 0, sequences = 0;
    spawner->OnItemComplete(Detached([&arrivals] { ++arrivals; }));
    spawner->OnSequenceComplete(Detached([&sequences] { ++sequences; }));
    spawner->SetEndpointsAndRun({0, 0, 0}, {0, 100, 0}, Vector3{0, 0, 0}, Vector3{0, 100, 0});
    // The first item leaves at once and the others follow 0.1 seconds apart.
    EXPECT_EQ(spawner->ItemCount(), 1);
    StepSeconds(0.1);
    EXPECT_EQ(spawner->ItemCount(), 2);
    StepSeconds(0.1);
    EXPECT_EQ(spawner->ItemCount(), 3);
    StepSeconds(2);
    EXPECT_EQ(spawner->ItemCount(), 0);
    // Three items arrive, but the listener hears of the first one alone.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(sequences, 1);
}

TEST_F(BezierTest, AStrokeRunsFromItsStartToItsEnd) {
    const Ref<BezierStroke> stroke = Add<BezierStroke>("Line");
    stroke->UpdateHandles({0, 40}, {0, 40});
    stroke->UpdateLine({0, 0}, {200, 0});
    ASSERT_EQ(stroke->Points().size(), 21U);
    EXPECT_EQ(stroke->Points().front(), Vector2(0, 0));
    EXPECT_EQ(stroke->Points().back(), Vector2(200, 0));
    // Point 10 is the middle of the 21, where the handles lift the line off its straight course.
    EXPECT_GT(stroke->Points()[10].y, 0);
    stroke->ClearLine();
    EXPECT_TRUE(stroke->Points().empty());
}

}  // namespace
}  // namespace Praxim
