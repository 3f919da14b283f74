/*
 * Checks the shell's widgets for paging, pinching, list rows, area switching and a full screen
 * dialog, with one small markup scene to a test. A test lays its scene out with Show, takes the
 * widgets it needs from named objects, and acts on them by simulated touches or by direct calls.
 * What runs over time, such as a carousel settling or a pinch, is read only after frames have been
 * stepped, while switches of rows, areas and the drawer are read straight after the call.
 */
#include <cmath>

#include "app/shell/chrome/ListRows.h"
#include "app/shell/chrome/MainPanel.h"
#include "app/shell/media/VideoManager.h"
#include "app/shell/widgets/PageWidgets.h"
#include "engine/kit/NavigationDrawer.h"
#include "engine/kit/Ripple.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

using PageWidgetTest = ShellWidgetTest;

/// Three pages of a screen's width side by side, at the top of the screen.
constexpr std::string_view Carousel = R"(
    <Object name="Pages" rect="top 600">
      <ScrollView horizontal="true" vertical="false"/>
      <PageCarousel scrollRect="@" pages="@One, @Two, @Three"/>
      <Image color="#FFFFFF"/>
      <Object name="Content" rect="top-left 1620 600">
        <HorizontalLayout/>
        <Object id="One"><LayoutElement width="540"/><Image/></Object>
        <Object id="Two"><LayoutElement width="540"/><Image/></Object>
        <Object id="Three"><LayoutElement width="540"/><Image/></Object>
      </Object>
    </Object>)";

// Positions run from 0 to 1 over the part of the content that does not fit the view. Here that is
// 1620 - 540 = 1080 pixels, so the three pages rest at 0, 0.5 and 1.
TEST_F(PageWidgetTest, ACarouselTurnsAPageOnASwipeAndSettlesOnTheOneUnderASlowRelease) {
    Show(Carousel);
    const Ref<ScrollView> view = Get<ScrollView>("Pages");
    const Ref<PageCarousel> carousel = Get<PageCarousel>("Pages");

    user.Fling(Target::Pixel(450, 300), Target::Pixel(150, 300));
    StepSeconds(1);
    EXPECT_NEAR(view->HorizontalPosition(), 0.5f, 0.01f) << "the second page";

    // 100 pixels are about 0.09 of those 1080, so the view is let go near 0.41 and 0.5 is still
    // the nearest page. The pull of 300 pixels further down is about 0.28 and ends near 0.22,
    // under the midpoint of 0.25, so it settles on 0.
    user.Drag(Target::Pixel(200, 300), Target::Pixel(300, 300));
    StepSeconds(1);
    EXPECT_NEAR(view->HorizontalPosition(), 0.5f, 0.01f) << "a slow short pull settles back on the page under the view";
    user.Drag(Target::Pixel(100, 300), Target::Pixel(400, 300));
    StepSeconds(1);
    EXPECT_NEAR(view->HorizontalPosition(), 0, 0.01f) << "a slow long one on the page before";
    // Returns to the second page, from where one more swipe reaches the last.
    user.Fling(Target::Pixel(450, 300), Target::Pixel(150, 300));
    StepSeconds(1);

    user.Fling(Target::Pixel(450, 300), Target::Pixel(150, 300));
    StepSeconds(1);
    // Stops the test if it fails, as a swipe past the end proves nothing unless the last page is
    // showing.
    ASSERT_NEAR(view->HorizontalPosition(), 1, 0.01f);
    EXPECT_EQ(carousel->CurrentPageIndex(), 2);
    user.Fling(Target::Pixel(450, 300), Target::Pixel(150, 300));
    StepSeconds(1);
    EXPECT_EQ(carousel->CurrentPageIndex(), 2) << "no page after the last";
    EXPECT_NEAR(view->HorizontalPosition(), 1, 0.01f);
}

// The scale grows by the difference in distance, not by its ratio: the fingers start 100 pixels
// apart and end 140 apart, which adds 40 * 0.005 = 0.2 to a scale of 1, where a ratio would give
// 1.4.
TEST_F(PageWidgetTest, APinchScalesByTheChangeOfDistanceWithinItsBounds) {
    Show(R"(<Object name="Sheet" rect="center 400 400"><Image/><PinchZoom/></Object>)");
    const Ref<RectTransform> sheet = Get<RectTransform>("Sheet");
    user.Down({200, 480}, 1);
    user.Down({300, 480}, 2);
    // Lets the widget see both fingers 100 pixels apart before one of them moves.
    Step();
    user.Move({340, 480}, 2);
    Step();
    EXPECT_NEAR(sheet->LocalScale().x, 1.2f, 1e-4f) << "40 pixels apart";
    EXPECT_FLOAT_EQ(sheet->LocalScale().y, sheet->LocalScale().x);
    // Twenty moves of 40 pixels take the finger from 340 to 1140. At 0.2 a move that would add 4
    // to the scale, so the upper bound has to hold it.
    for (int i = 0; i < 20; ++i) {
        user.Move({340.0f + 40 * static_cast<float>(i + 1), 480}, 2);
        Step();
    }
    EXPECT_FLOAT_EQ(sheet->LocalScale().x, PinchZoom::MaxScale);
    // Starts from 1140, where the loop above ended, and closes in to 540. That is still 340 pixels
    // from the first finger, so the distance shrinks at every move and the fingers do not cross.
    for (int i = 0; i < 15; ++i) {
        user.Move({1140.0f - 40 * static_cast<float>(i + 1), 480}, 2);
        Step();
    }
    EXPECT_FLOAT_EQ(sheet->LocalScale().x, PinchZoom::MinScale);
    // Lifted where the last move left it, so that the release brings no change of distance of its
    // own.
    user.Up({540, 480}, 2);
    user.Up({200, 480}, 1);
    Step(3);
    EXPECT_FLOAT_EQ(sheet->LocalScale().x, PinchZoom::MinScale) << "one finger or none changes nothing";
}

TEST_F(PageWidgetTest, RowsCutLongTitlesAndOnlyRowsWithAnActionCanBeTapped) {
    Show(R"(<Object id="row" name="Row" rect="top 120" active="false">
              <DefaultButtonController title="@Title:Text" content="@Content:Text" button="@"/><Button/><Image/>
              <Object id="Title"><Text/></Object><Object id="Content"><Text/></Object>
            </Object>
            <Object name="Rows" rect="stretch"><ButtonFactory template="@row:DefaultButtonController"/></Object>
            <Object name="Item" rect="bottom 120">
              <ButtonItem LabelText="@Label:Text" StatusText="@Status:Text" IconImage="@Icon:Image" Button="@"
                          Ripple="@"/>
              <Button/><Image/><Ripple/>
              <Object id="Label"><Text/></Object><Object id="Status"><Text/></Object><Object id="Icon"><Image/></Object>
            </Object>)");
    const Ref<ButtonFactory> factory = Get<ButtonFactory>("Rows");
    int taps = 0;
    struct Case {
        std::optional<std::string> title;
        std::string shown;
    };
    // The cut is at fifteen characters. The first title has 11 and stays as it is, the second has
    // exactly 15 and already gets the dots, and the third keeps its first 15, up to the t of
    // title.
    for (const auto& [title, shown] :
         {Case{"Short title", "Short title"}, Case{"Exactly fifteen", "Exactly fifteen..."},
          Case{"A much longer title", "A much longer t..."}}) {
        const Ref<SceneObject> row =
            factory->CreateListItem(title, "Content", {this, [&taps] { ++taps; }}, factory->GetRectTransform());
        EXPECT_EQ(row->Find("Title")->GetComponent<TextGraphic>()->GetText(), shown);
        EXPECT_EQ(row->Find("Content")->GetComponent<TextGraphic>()->GetText(), "Content");
        // Invoked directly rather than tapped, so the count depends on the row's action being
        // wired to its button and not on where the rows lie on screen.
        row->GetComponent<Button>()->OnClick().Invoke();
    }
    EXPECT_EQ(taps, 3);
    // A missing title is reported in the log, so the message is allowed before the row is made.
    // The row still comes out, with an empty title.
    log.Allow("Attempting to StringCutoff null");
    const Ref<SceneObject> untitled = factory->CreateListItem(std::nullopt, "", nullptr, factory->GetRectTransform());
    EXPECT_EQ(untitled->Find("Title")->GetComponent<TextGraphic>()->GetText(), "");

    const Ref<ButtonItem> item = Get<ButtonItem>("Item");
    item->Init("Privacy", "Read", {this, [&taps] { ++taps; }});
    EXPECT_TRUE(item->Button->IsInteractable());
    EXPECT_TRUE(item->Ripple->Enabled());
    EXPECT_TRUE(item->IconImage->Object().ActiveSelf());
    item->Button->OnClick().Invoke();
    // Three calls from the rows and one from the item, through the same counter.
    EXPECT_EQ(taps, 4);
    // The same item is filled in a second time, so Init has to switch off what the first call left
    // on: the button, the ripple and the icon.
    item->Init("Privacy", "Not yet", nullptr);
    EXPECT_FALSE(item->Button->IsInteractable());
    EXPECT_FALSE(item->Ripple->Enabled());
    EXPECT_FALSE(item->IconImage->Object().ActiveSelf());
    EXPECT_EQ(item->StatusText->GetText(), "Not yet");
}

// Scenes::Find returns nothing for an inactive object, which is how the checks tell a hidden area
// from a shown one. Only Start and Categories are listed as areas, so Quiz is a type with nothing
// to show.
TEST_F(PageWidgetTest, TheOldPageSwitcherShowsOneAreaAtATimeAndTogglesTheDrawer) {
    Show(R"(<Object name="Main" rect="stretch">
              <MainPanel navDrawer="@Drawer:NavigationDrawer">
                <mainPanels>
                  <MainContentPanel Type="Start" Content="@Start"/>
                  <MainContentPanel Type="Categories" Content="@Categories"/>
                </mainPanels>
              </MainPanel>
              <Object id="Start" name="Start"/>
              <Object id="Categories" name="Categories" active="false"/>
              <Object id="Drawer" name="Drawer" rect="stretch"><NavigationDrawer panel="@Panel" scrim="@Scrim:Image"/>
                <Object id="Scrim" rect="stretch"><Image/></Object>
                <Object id="Panel" rect="left 400"><Image/></Object>
              </Object>
            </Object>)");
    const Ref<MainPanel> main = Get<MainPanel>("Main");
    main->ShowMainPanel(MainPanel::ContentType::Start);
    main->ShowCategories();
    EXPECT_FALSE(Scenes::Find("Start"));
    EXPECT_TRUE(Scenes::Find("Categories"));
    // Asking for the area already on show must not hide it as the one being left.
    main->ShowCategories();
    EXPECT_TRUE(Scenes::Find("Categories")) << "shown again";
    main->ShowMainPanel(MainPanel::ContentType::Quiz);
    EXPECT_FALSE(Scenes::Find("Categories"));
    EXPECT_EQ(main->Current(), nullptr) << "a type without an area shows nothing";

    const Ref<NavigationDrawer> drawer = Get<NavigationDrawer>("Drawer");
    // One call does both, opening a closed drawer and closing an open one, and IsOpen changes at
    // once with no frame between.
    main->ToggleNavDrawer();
    EXPECT_TRUE(drawer->IsOpen());
    main->ToggleNavDrawer();
    EXPECT_FALSE(drawer->IsOpen());
}

TEST_F(PageWidgetTest, TheBrowserFullScreenDialogTakesItselfAway) {
    Show(R"(<Object name="Dialog"><FullscreenPanel/><WebGlFullscreenDialog/></Object>)");
    Step();
    EXPECT_FALSE(Scenes::Find("Dialog"));
}

}  // namespace
}  // namespace Praxim
