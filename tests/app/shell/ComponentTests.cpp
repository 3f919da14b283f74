/*
 * Exercises the shell's small components one at a time, each built from a few lines of markup that
 * hold just the component and the objects it refers to. A test shows the markup, fetches the
 * component by its object's name, drives it by touch, key or direct call, and steps frames before
 * it reads the result. Those steps matter, since much of what is checked, such as slides, folds
 * and colliders, is brought up to date frame by frame. Listeners write into local counters or
 * strings, which show how often and in what order an event came.
 */
#include "app/shell/config/PraximConfig.h"
#include "app/shell/physics/DropSpawnerController.h"
#include "app/shell/physics/DynamicColliders.h"
#include "app/shell/widgets/Counters.h"
#include "app/shell/widgets/GameSequence.h"
#include "app/shell/widgets/ScrollEnds.h"
#include "app/shell/widgets/Sections.h"
#include "app/shell/widgets/Shortcuts.h"
#include "app/startup/FeatureToggles.h"
#include "engine/physics2d/Colliders2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/ui/localized/LocalizedUiImage.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

using ComponentTest = ShellWidgetTest;

/// A list of twenty rows of 120 pixels in a viewport of 600, at the top of the screen.
constexpr std::string_view List = R"(
    <Object name="List" rect="top 600">
      <ScrollView/>
      <Image color="#FFFFFF"/>
      <Object name="Content"><VerticalLayout/>$rows</Object>
      $components
    </Object>)";

// Fills the two placeholders of List; the lengths 5 and 11 are those of "$rows" and "$components"
// and must change with them. Twenty rows of 120 make 2400 pixels, so a viewport of 600 leaves 1800
// to scroll.
std::string ListWith(std::string_view components) {
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += "<Object><LayoutElement height='120'/><Image/></Object>";
    std::string list(List);
    list.replace(list.find("$rows"), 5, rows);
    list.replace(list.find("$components"), 11, components);
    return list;
}

TEST_F(ComponentTest, TheEndOfAListIsSaidOncePerArming) {
    Show(ListWith("<OnScrollRectEndReached/>"));
    const Ref<OnScrollRectEndReached> end = Get<OnScrollRectEndReached>("List");
    int reached = 0;
    end->OnEndReached().AddListener({this, [&reached] { ++reached; }});
    // Pixel targets count from the top, so this finger moves up and takes the list about 400 of
    // its 1800 pixels towards the end.
    user.Drag(Target::Pixel(270, 500), Target::Pixel(270, 100));
    StepSeconds(1);
    EXPECT_EQ(reached, 0) << "not yet at the end";

    // Eight strokes of 500 pixels are far more than the list needs, so the later ones land when it
    // is already at its end and must not be counted again.
    for (int i = 0; i < 8; ++i) user.Fling(Target::Pixel(270, 550), Target::Pixel(270, 50));
    StepSeconds(2);
    EXPECT_EQ(reached, 1);
    user.Drag(Target::Pixel(270, 550), Target::Pixel(270, 150));
    StepSeconds(1);
    EXPECT_EQ(reached, 1);

    // Arms the event again. The list has not left its end, so the next drag is enough to report it
    // a second time.
    end->Resett();
    user.Drag(Target::Pixel(270, 550), Target::Pixel(270, 150));
    StepSeconds(1);
    EXPECT_EQ(reached, 2);
}

TEST_F(ComponentTest, PullingTheTopPastTheThresholdAndLettingGoAsksForARefresh) {
    Show(ListWith(R"(<OnScrollRectTopPull threshold="100" refreshIcon="@Icon" refreshIconCanvasGroup="@Icon"
                                         triggerWarning="@Warning"/>
                     <Object id="Icon" rect="top-center 60 60"><Image mode="Filled"/><CanvasGroup/></Object>
                     <Object id="Warning" active="false"><Image/></Object>)"));
    const Ref<OnScrollRectTopPull> pull = Get<OnScrollRectTopPull>("List");
    const Ref<Image> icon = Scenes::Find("Icon")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(icon->FillAmount(), 0);
    int pulls = 0;
    pull->OnTopPull().AddListener({this, [&pulls] { ++pulls; }});

    // Screen pixels count from the bottom.
    const auto at = [](float fromTop) { return Vector2(270, 960 - fromTop); };
    // The finger travels 100 pixels, as much as the threshold, yet this must not trigger: the list
    // follows a pull past its top by less than the finger moves. The icon is already partly
    // filled, as it shows progress towards the threshold.
    user.Down(at(100));
    for (int y = 110; y <= 200; y += 10) user.Move(at(y));
    Step(3);
    EXPECT_FALSE(pull->IsTriggered());
    EXPECT_GT(icon->FillAmount(), 0);
    user.Up(at(200));
    StepSeconds(1);
    EXPECT_EQ(pulls, 0);

    // A travel of 460 pixels gets past the threshold even with the list lagging behind the finger.
    user.Down(at(100));
    for (int y = 120; y <= 560; y += 20) user.Move(at(y));
    Step(3);
    EXPECT_TRUE(pull->IsTriggered());
    const Ref<SceneObject> warning = Scenes::Find("List")->Find("Warning");
    EXPECT_TRUE(warning->ActiveSelf());
    EXPECT_FLOAT_EQ(icon->FillAmount(), 1);
    user.Up(at(560));
    EXPECT_EQ(pulls, 1);
    StepSeconds(1);
    EXPECT_FALSE(warning->ActiveSelf()) << "the list springs back";
}

TEST_F(ComponentTest, EscapeClicksItsButtonsInOrderEvenThoseSwitchedOff) {
    Show(R"(<Object name="Keys"><EscapeButtonHandler buttons="@One, @Two"/>
              <Object id="One"><Button/></Object><Object id="Two"><Button interactable="false"/></Object>
            </Object>)");
    std::string clicked;
    Scenes::Find("One")->GetComponent<Button>()->OnClick().AddListener({this, [&clicked] { clicked += "1"; }});
    Scenes::Find("Two")->GetComponent<Button>()->OnClick().AddListener({this, [&clicked] { clicked += "2"; }});
    // Another key first, to show that the clicks below come from Escape and not from just any key
    // press.
    user.Press(Key::Return);
    EXPECT_EQ(clicked, "");
    // The string records both order and number: "12" means that each button was clicked once, in
    // the order of the markup, though the second is not interactable.
    user.Press(Key::Escape);
    EXPECT_EQ(clicked, "12");
}

TEST_F(ComponentTest, ABackAndForthMoverTurnsAtEachBoundary) {
    Show(R"(<Object name="Track" rect="center 400 100">
              <Object id="Left" rect="center 10 10 -150 0"/><Object id="Right" rect="center 10 10 150 0"/>
              <Object name="Spawner" rect="center 10 10"><DropSpawnerController leftBoundry="@Left"
                                                                                  rightBoundry="@Right" speed="100"/></Object>
            </Object>)");
    const Ref<DropSpawnerController> mover = Get<DropSpawnerController>("Spawner");
    const auto x = [&mover] { return mover->GetRectTransform().LocalPosition().x; };
    EXPECT_EQ(mover->TargetBoundry()->Name(), "Right");
    float least = 0, most = 0;
    // Eight seconds at 60 frames each and a speed of 100 make 800 pixels of travel. The mover
    // needs 150 to reach the right boundary and 300 more to reach the left, so both turns happen
    // well within the loop. A frame moves it by about 1.7 pixels, which the tolerance of 3 allows
    // for as overshoot.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        least = std::min(least, x());
        most = std::max(most, x());
    }
    EXPECT_NEAR(most, 150, 3);
    EXPECT_NEAR(least, -150, 3);
}

TEST_F(ComponentTest, ASwitchSlidesItsPinToTheEndOfItsTrackInTheThemesColour) {
    ThemeColors::Current().Switch = Color(0, 0, 1);
    // With no colour of its own for the off state, the track must fall back to grey, which is
    // checked below.
    ThemeColors::Current().DisabledSwitch.reset();
    Show(R"(<Object name="Row" rect="top 144" template="chrome/Switch" isOn="false"/>
            <Object name="Lit" rect="bottom 144" template="chrome/Switch" isOn="true"/>)");
    Step();
    // Both switches come from the same template and so share their children's names; the lit one's
    // pin has to be looked up below its own row.
    const Ref<SceneObject> litPin = Scenes::Find("Lit")->Find("Track/Pin");
    ASSERT_TRUE(litPin);
    EXPECT_TRUE(litPin->ActiveInHierarchy());
    EXPECT_GT(litPin->GetTransform().LocalPosition().x, 8) << "A switch that starts on shows its pin at the end";
    EXPECT_EQ(litPin->GetComponent<Image>()->GetColor().a, 1);
    const Ref<Toggle> toggle = Get<Toggle>("Row");
    const Ref<SceneObject> pin = Scenes::Find("Pin"), track = Scenes::Find("Track");
    const float trackWidth = track->GetRectTransform().Size().x, pinWidth = pin->GetRectTransform().Size().x;
    EXPECT_FLOAT_EQ(pin->GetTransform().LocalPosition().x, 8);
    EXPECT_EQ(track->GetComponent<Image>()->GetColor(), Color(0.63f, 0.63f, 0.63f)) << "Grey without a theme colour";

    toggle->SetIsOn(true);
    // The pin needs time to slide. It rests 8 pixels inside the track at either end, so the far
    // end is the track's width less the pin's and less 8.
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(pin->GetTransform().LocalPosition().x, trackWidth - pinWidth - 8);
    EXPECT_EQ(track->GetComponent<Image>()->GetColor(), Color(0, 0, 1));

    // Set without a change being raised, as a page that shows a stored setting does.
    toggle->SetIsOnSilently(false);
    Step();
    EXPECT_FLOAT_EQ(pin->GetTransform().LocalPosition().x, 8);
    EXPECT_EQ(track->GetComponent<Image>()->GetColor(), Color(0.63f, 0.63f, 0.63f));
}

// As in the side menu, whose rows are laid out only once it opens, after their first frame.
TEST_F(ComponentTest, ASwitchOnFromTheStartShowsItsPinAtTheEndOfItsTrackOnceItIsLaidOut) {
    const Ref<SceneObject> canvas = Show(R"(<Object name="Menu" rect="top 144" active="false"><VerticalLayout/>
              <Object name="Row" template="chrome/Switch" isOn="true"/></Object>)");
    Step();
    // Looked up from the canvas because Scenes::Find does not return inactive objects. The frame
    // stepped before this passes while the row has no layout yet, so a pin placed only then would
    // end up in the wrong spot.
    canvas->Find("Menu")->SetActive(true);
    StepSeconds(0.2f);
    const Ref<SceneObject> pin = Scenes::Find("Pin"), track = Scenes::Find("Track");
    const float trackWidth = track->GetRectTransform().Size().x, pinWidth = pin->GetRectTransform().Size().x;
    EXPECT_FLOAT_EQ(pin->GetTransform().LocalPosition().x, trackWidth - pinWidth - 8);
}

TEST_F(ComponentTest, AFoldedSectionHidesItsContentAndUnfoldsToItsHeight) {
    Show(R"(<Object name="Section" rect="top 300"><VerticalLayout/><LayoutElement/><Foldable isCollapsed="false"/>
              <Object><LayoutElement height="300"/></Object></Object>)");
    const Ref<Foldable> section = Get<Foldable>("Section");
    StepSeconds(0.2f);
    EXPECT_TRUE(section->Object().ActiveSelf()) << "Its first state, taken at once";

    section->ToggleCollapsed();
    // Caught halfway: the fold works by driving the element's minimum height, which must lie
    // strictly between 0 and the content's 300 here. Only when it has finished is the object
    // switched off, along with its layout.
    StepSeconds(0.25f);
    const Ref<LayoutElement> element = section->GetComponent<LayoutElement>();
    EXPECT_GT(*element->MinHeight(), 0);
    EXPECT_LT(*element->MinHeight(), 300);
    StepSeconds(0.5f);
    EXPECT_FALSE(section->Object().ActiveSelf());
    EXPECT_FALSE(section->GetComponent<VerticalLayout>()->Enabled());

    // With true as the second argument the section is at its full height within two frames,
    // instead of being animated.
    section->SetCollapsed(false, true);
    Step(2);
    EXPECT_TRUE(section->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(*element->MinHeight(), 300);
    EXPECT_TRUE(section->GetComponent<VerticalLayout>()->Enabled());
}

TEST_F(ComponentTest, OnlyAWideFlatStrokeIsASwipe) {
    // The strokes below are given in world units and converted to screen pixels, which needs a
    // main camera in the scene.
    Markup::Create(R"(<Object name="Eye" tag="MainCamera" localPosition="0 0 -10">
                        <Camera orthographic="true" orthographicSize="5"/></Object>)");
    Show(R"(<Object name="Swipes" rect="stretch"><GestureEvents/></Object>)");
    const Ref<GestureEvents> swipes = Get<GestureEvents>("Swipes");
    std::string seen;
    swipes->SwipeLeft.AddListener({this, [&seen] { seen += 'L'; }});
    swipes->SwipeRight.AddListener({this, [&seen] { seen += 'R'; }});
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    const auto screen = [&camera](Vector2 world) { return Vector2(camera->WorldToScreenPoint({world, 0})); };
    const Vector2 start(100, 400);
    // Height against width decides: (4, 2) rises by half its width and is refused, (-4, 0.5) by an
    // eighth and is accepted. A tap without movement is no swipe, and a very long stroke still is
    // one. The first entry names std::pair so that the others can be plain braces.
    for (const auto& [delta, expected] :
         {std::pair(Vector2(4, 2), ""), {Vector2(-4, 0.5f), "L"}, {Vector2(0, 0), ""}, {Vector2(50, 0), "R"}}) {
        seen.clear();
        const Vector3 from = camera->ScreenToWorldPoint({start, 0});
        user.Down(start);
        Step();
        // No move is sent in between, so the direction has to come from where the finger went down
        // and where it was lifted.
        user.Up(screen(Vector2(from) + delta));
        Step(2);
        EXPECT_EQ(seen, expected) << delta.x << ", " << delta.y;
    }
}

TEST_F(ComponentTest, APageGroupShowsOnlyItsActivePageAndAnImageKeepsItsAlpha) {
    Show(R"(<Object name="Pages"><PageNavigator pages="@One, @Two, @Three" activePage="@Two"/>
              <Object id="One"/><Object id="Two"/><Object id="Three"/></Object>
            <Object name="Faded" rect="center 10 10"><Image color="#FF000080"/>
              <ImageAlpha Alpha="51" SetOnStart="true" Continuous="true"/></Object>)");
    // The pages that are not active are switched off, and Scenes::Find passes over them.
    EXPECT_FALSE(Scenes::Find("One"));
    EXPECT_TRUE(Scenes::Find("Two"));
    EXPECT_FALSE(Scenes::Find("Three"));

    const Ref<Image> image = Get<Image>("Faded");
    // Alpha is given on a scale of 255, so 51 becomes 0.2 and replaces the 0x80 of the markup;
    // red, green and blue are left as they were.
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 0.2f));
    image->SetColor(Color(0, 1, 0, 1));
    Step();
    EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 0.2f)) << "Set again in a frame where it differs";
}

TEST(GameSequenceTest, EitherSequencerRefusesEveryStep) {
    for (const Sequensors kind : {Sequensors::Auto, Sequensors::Confirmation}) {
        const std::unique_ptr<IGameSequence> sequence = SequencerFactory::Get(kind);
        EXPECT_THROW(sequence->ReportSelection(), NotSupportedException);
        EXPECT_THROW(sequence->Next(), NotSupportedException);
    }
    // A value that names neither kind yields the confirmation sequencer. The factory's result is a
    // temporary that is destroyed at the end of the statement, so the cast pointer is tested on
    // the spot and not kept.
    EXPECT_TRUE(dynamic_cast<ConfirmationSequencer*>(SequencerFactory::Get(Sequensors(7)).get()));
}

TEST_F(ComponentTest, CollidersFollowTheirRectangles) {
    Show(R"(<Object name="Box" rect="center 100 40"><RigidBody2D gravityScale="0"/><BoxCollider2D/>
              <DynamicBoxCollider onUpdate="true"/></Object>
            <Object name="Ball" rect="center 100 60"><RigidBody2D gravityScale="0"/><CircleCollider2D/>
              <DynamicCircleCollider forceUniformWidthAndHeight="true" RadiusOffset="10"/></Object>)");
    const Ref<BoxCollider2D> box = Get<BoxCollider2D>("Box");
    box->GetRectTransform().SetSize({160, 80});
    Step();
    EXPECT_EQ(box->Size(), Vector2(160, 80));
    const Ref<CircleCollider2D> ball = Get<CircleCollider2D>("Ball");
    // The rectangle was 100 by 60; forcing it uniform raises the height to the width.
    EXPECT_EQ(ball->GetRectTransform().Size(), Vector2(100, 100));
    // The offset widens the diameter, not the radius: (100 + 10) / 2 is 55, where adding it to the
    // radius would give 60.
    EXPECT_FLOAT_EQ(ball->Radius(), 55);
}

TEST_F(ComponentTest, TheBadgeGrowsToItsTextAndKnowsWhenItIsFull) {
    // The label's rectangle is fixed at 130 wide, so the sum below does not hang on the font. The
    // badge is left out of the row's layout, which would otherwise size it too.
    Show(R"(<Object id="Row" rect="center 300 200"><HorizontalLayout padding="0 20"/>
              <Object id="Badge"><ExpandForText textRect="@Label" targetRect="@Badge"
                                                   parentHorizontalLayoutGroup="@Row" minSize="100" margin="10"/>
                <LayoutElement ignoreLayout="true"/>
                <Object id="Label" rect="center 130 50"><Text text="Twelve"/></Object>
              </Object>
            </Object>)");
    const Ref<ExpandForText> badge = Get<ExpandForText>("Badge");
    badge->ExpandOld();
    // The text's 130, the row's padding of 40, and the margin.
    EXPECT_EQ(badge->GetRectTransform().Size(), Vector2(180, 180));
    // The row is 300 wide, and the badge counts as full from exactly that width on.
    EXPECT_FALSE(badge->IsMaxed(299));
    EXPECT_TRUE(badge->IsMaxed(300));
}

TEST_F(ComponentTest, TheProjectsLogoTakesThePlaceOfTheLocalizedOne) {
    Show(
        R"(<Object name="Logo"><Image/><LocalizedUiImage imageName="logo"/><LogoLocalizableOverride image="@"/></Object>)");
    const Ref<LocalizedUiImage> localized = Get<LocalizedUiImage>("Logo");
    EXPECT_FALSE(localized->Enabled());
    PraximConfig::InitConfig(R"({"logo_override": 2})");
    EXPECT_FALSE(localized->Enabled());
    // Zero means no override, so the localized image is switched on again. The component reacts to
    // a configuration loaded while it is already showing, without a frame in between.
    PraximConfig::InitConfig(R"({"logo_override": 0})");
    EXPECT_TRUE(localized->Enabled());
}

}  // namespace
}  // namespace Praxim
