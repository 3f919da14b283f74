/*
 * Tries the layout components one kind at a time on a canvas of 1080 by 1920. Apart from the
 * LookAt test, which builds its own objects, each test describes an object in markup, has Make put
 * it on the canvas, and reads back its rectangle, its active flag or the log. Frames are stepped
 * by hand, so a test can look at an object before its first frame, between two frames and after a
 * span of seconds.
 */
#include "app/Application.h"
#include "app/navigation/layout/LayoutBehaviours.h"
#include "engine/markup/Markup.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/services/launch/AutoInitializer.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

/// A canvas of the design's reference resolution, into which each test puts the objects that it tries.
class LayoutTest : public EngineTest {
protected:
    LayoutTest() : EngineTest(&RegisterApplication) {}

    /// Made, and one frame on unless `started` is false.
    Ref<SceneObject> Make(std::string_view objects, bool started = true) {
        const Ref<SceneObject> canvas = Markup::Create(
            R"(<Object name="Canvas"><Canvas/><CanvasScaler referenceResolution="1080 1920"/></Object>)");
        const Ref<SceneObject> made = Markup::Create(objects, canvas);
        // Without this frame the components have not started yet, which lets a test call
        // Initialize before the start does.
        if (started) Step();
        return made;
    }
};

TEST_F(LayoutTest, APanelOnASquareScreenTakesItsWidthFromItsHeight) {
    Screen::Current().SetResolution(600, 600, false);
    // On the square screen the height leads: 300 high times 0.5 makes 150 wide, and the width of
    // 400 is given up.
    const Ref<SceneObject> panel = Make(R"(<Object rect="center 400 300"><PanelFitter AspectRatio="0.5"/></Object>)");
    EXPECT_FLOAT_EQ(panel->GetRectTransform().Size().x, 150);
    EXPECT_FLOAT_EQ(panel->GetRectTransform().Size().y, 300);

    Screen::Current().SetResolution(800, 600, false);
    // Set fits the panel again after the change of resolution. The width is 150 by now, so 150
    // times 0.5 makes a height of 75.
    panel->GetComponent<PanelFitter>()->Set();
    EXPECT_FLOAT_EQ(panel->GetRectTransform().Size().y, 75) << "wide: the height follows the width";
}

TEST_F(LayoutTest, AScreenShareSizesOnlyTheSidesThatItNames) {
    // Half of the canvas's width of 1080 is 540, while the share of 0 leaves the height at its own
    // 200.
    const Ref<SceneObject> box =
        Make(R"(<Object rect="center 100 200"><ScreenFitter percentageSize="0.5 0"/></Object>)");
    Step();
    EXPECT_FLOAT_EQ(box->GetRectTransform().Size().x, 540);
    EXPECT_FLOAT_EQ(box->GetRectTransform().Size().y, 200);
}

TEST_F(LayoutTest, ARectangleSetUpBeforeItStartsFillsItsAnchorsOnce) {
    const Ref<SceneObject> box = Make(R"(<Object rect="center 100 200"><CenterRectOnStart/></Object>)", false);
    RectTransform& rect = box->GetRectTransform();
    box->GetComponent<CenterRectOnStart>()->Initialize();
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 0));
    // An offset that centring would wipe out, so a second centring by the start in the next frames
    // would show.
    rect.SetOffsetMin({7, 7});
    Step(2);
    EXPECT_EQ(rect.OffsetMin(), Vector2(7, 7)) << "the start changes nothing once centred";
}

TEST_F(LayoutTest, ALifeCycleHandlerAsItComesCentresAndHidesItselfAndStaysHiddenWhenSetUp) {
    const Ref<SceneObject> box = Make(R"(<Object rect="center 100 200"><LifeCycleHandler/></Object>)");
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(box->GetRectTransform().OffsetMax(), Vector2(0, 0));
    int inits = 0;
    const Ref<LifeCycleHandler> handler = box->GetComponent<LifeCycleHandler>();
    handler->OnInit.AddListener({this, [&] { ++inits; }});
    // The handler has hidden its object by now, and setting it up must still call the listeners,
    // once.
    handler->Initialize();
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(inits, 1);
}

TEST_F(LayoutTest, ObjectsThatHideThemselvesWhenMadeOrShown) {
    const Ref<SceneObject> made = Make(R"(<Object><DisableInPlayMode/></Object>)");
    EXPECT_FALSE(made->ActiveSelf());
    // Inactive from the markup, so that the SetActive below is what first enables it.
    const Ref<SceneObject> shown = Make(R"(<Object active="false"><DisableOnEnable/></Object>)");
    shown->SetActive(true);
    EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(LayoutTest, AParticleEffectPlaysForItsDurationAndOneOfNoDurationUntilStopped) {
    const Ref<SceneObject> effect = Make(R"(<Object active="false"><ParticleSystem/><ParticleHelper/></Object>)");
    const Ref<ParticleHelper> helper = effect->GetComponent<ParticleHelper>();
    effect->GetComponent<ParticleSystem>()->Duration = 1;
    helper->StartPlaying();
    EXPECT_TRUE(effect->ActiveSelf());
    // A little past the duration of 1 second, after which the helper hides the object by itself.
    StepSeconds(1.2);
    EXPECT_FALSE(helper->Playing());
    EXPECT_FALSE(effect->ActiveSelf());

    effect->GetComponent<ParticleSystem>()->Duration = 0;
    helper->StartPlaying();
    StepSeconds(5);
    EXPECT_TRUE(helper->Playing());
    // Stop hides the object at once, with no frame in between.
    helper->Stop();
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(LayoutTest, AnObjectTurnsToFaceItsPointLateInEachFrame) {
    // The object that turns is another one than the bearer of the component.
    const Ref<SceneObject> turned = SceneObject::Create("Turned");
    const Ref<LookAt> look = Add<LookAt>("Looker");
    look->thisLooksAt = turned;
    look->lookHere = {3, 0, 0};
    Step();
    // The z axis turned by the rotation is where the object faces: towards (3, 0, 0) that is (1,
    // 0, 0).
    const Vector3 forward = turned->GetTransform().Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-4);
}

TEST_F(LayoutTest, ARectangleOffTheInterfacesPlaneIsNamed) {
    const Ref<SceneObject> root = Make(R"(<Object name="Root"><FindZ/><Object name="Sunk"/></Object>)");
    // Only the child leaves the plane, so one line is expected, with the child's name.
    root->Children()[0]->GetTransform().SetLocalPosition({0, 0, 3});
    root->GetComponent<FindZ>()->Find();
    EXPECT_EQ(log.Take("Wrong Z Sunk"), 1);
}

}  // namespace
}  // namespace Praxim
