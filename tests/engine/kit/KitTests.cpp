/*
 * Plays gestures on the Gallery scene to check the navigation drawer, the tab view and the button
 * ripple. The fixture loads the scene for each test, and the simulated user then taps, strokes and
 * waits as time passes. Results are read both from the widgets and from what a person would see,
 * so state and picture have to agree.
 */
#include "engine/kit/NavigationDrawer.h"
#include "engine/kit/Ripple.h"
#include "engine/kit/TabView.h"
#include "engine/ui/widgets/Button.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

class KitTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Scenes::Load("Gallery");
        Step();
    }
};

TEST_F(KitTest, TheDrawerClosesByScrimSwipeOrDeactivationButNotByATapOnItself) {
    const auto drawer = Get<NavigationDrawer>("Drawer");
    // Opens the drawer from the menu, makes the gesture, and reports whether the drawer is still
    // open. The answer is read before Close, which puts the drawer back for the next gesture.
    const auto staysOpenAfter = [&](FunctionRef<void()> gesture) {
        user.Tap("@Menu");
        user.Sleep(0.5);
        gesture();
        user.Sleep(0.5);
        EXPECT_EQ(Person::Sees("Language"), drawer->IsOpen());
        const bool isOpen = drawer->IsOpen();
        drawer->Close();
        return isOpen;
    };

    EXPECT_TRUE(staysOpenAfter([&] { user.TapAt({200, 200}); }));
    // The stroke is 100 long here and in the next line; it leaves the drawer open with 8 as its
    // last argument and closes it with 0. A stroke of 300 closes it even with 8.
    EXPECT_TRUE(staysOpenAfter([&] { user.Stroke({300, 200}, {200, 200}, 5, 8); }));
    EXPECT_FALSE(staysOpenAfter([&] { user.Stroke({300, 200}, {200, 200}, 5, 0); }));
    EXPECT_FALSE(staysOpenAfter([&] { user.Stroke({400, 200}, {100, 200}, 5, 8); }));
    EXPECT_FALSE(staysOpenAfter([&] { user.TapAt({500, 200}); }));
    // Switching the object off and on again must bring the drawer back closed.
    EXPECT_FALSE(staysOpenAfter([&] {
        drawer->Object().SetActive(false);
        drawer->Object().SetActive(true);
    }));
}

TEST_F(KitTest, TabsFollowTapsSwipesAndANewListOfPages) {
    const auto view = Get<TabView>("Tabs");
    std::vector<int> activated;
    view->OnPageActivated().AddListener({this, [&](int page) { activated.push_back(page); }});

    user.Tap("Lists");
    user.Sleep(0.5);
    user.Stroke({400, 300}, {100, 300}, 5, 0);
    user.Stroke({100, 300}, {200, 300}, 5, 8);
    user.Sleep(0.5);
    user.Stroke({100, 300}, {200, 300}, 5, 0);
    user.WaitFor("Trygg *");

    const auto pages = view->Pages();
    // The new list leaves out the middle page. What was page 2 is now at index 1, so tapping it
    // under its new title reports 1 as the last activation.
    view->SetPages({pages[0], pages[2]});
    pages[2]->SetTitle("Reading");
    user.Tap("Reading");
    user.WaitFor("Article 1");
    EXPECT_FALSE(Person::Sees("Text"));
    EXPECT_THAT(activated, testing::ElementsAre(2, 1, 0, 1));

    // With a single page left there is nothing to choose between, and the tab bar goes away.
    view->SetPages({pages[0]});
    EXPECT_FALSE(Person::Sees("@TabBar"));
}

TEST_F(KitTest, ARippleStaysInsideItsButtonAndEnds) {
    const auto button = Get<Button>("Send");
    const auto ripple = Get<Ripple>("Send");
    const Vector2 nearEnd = button->GetRectTransform().WorldRect().Center() + Vector2(220, 0);
    // The button does not take presses yet, so a tap on it must start no wave.
    user.TapAt(nearEnd);
    EXPECT_FALSE(ripple->HasWaves());

    button->SetInteractable(true);
    user.Down(nearEnd);
    // The press is held for a whole second, and the ripple must last as long as the finger is
    // down.
    user.Sleep(1);
    ASSERT_TRUE(ripple->HasWaves());
    const Vector2 half = button->GetRectTransform().Size() / 2.0f;
    for (const Vertex& vertex : button->TargetGraphic()->GetMesh().Vertices()) {
        // Measures how far a vertex lies from the middle line of a pill shape. With a half size of
        // (240, 30) that line reaches 210 to either side, so a vertex at (230, 20) is about 28.3
        // away, below the limit of 30 + 3.
        ASSERT_LT(glm::length(glm::max(glm::abs(vertex.Position) - (half - half.y), 0.0f)), half.y + 3);
    }
    user.Up(nearEnd);
    user.Sleep(0.5);
    EXPECT_FALSE(ripple->HasWaves());
}

}  // namespace
}  // namespace Praxim
