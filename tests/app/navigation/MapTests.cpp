/*
 * Drives the category map inside the running application. The tests open the page through QuizGUI,
 * tap markers and arrows as a user would, and add progress with UpdatePlayerData. They then read
 * back the page, its markers, the state remembered in ScenarioCache and the pictures' textures.
 * The markers animate from the remembered state to the catalogue's, so the order of remembering,
 * adding progress and drawing decides what moves. Many checks also depend on the seconds stepped
 * before them, as they look at an animation before, during or after its run.
 */
#include <algorithm>
#include <vector>

#include "app/navigation/map/CategoriesMapPage.h"
#include "app/navigation/map/CategoryMapOverlay.h"
#include "app/navigation/map/ScenarioMapMarkers.h"
#include "app/navigation/scenarios/ScenarioCache.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/LoginEvents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/content/VersionedResource.h"
#include "tests/app/navigation/NavigationTest.h"

namespace Praxim {
namespace {

// Collects the scenarios whose introduction is asked for on the event bus, which tells a tap that
// was accepted from one that was ignored.
class MapTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // Remembers the catalogue as it stands before the test. Progress added later differs from
        // this state, and that difference is what the markers count up or unlock.
        ScenarioCache::UpdateFromCatalogue(Catalogue());
        EventBus::Subscribe<UINavigation::ShowScenarioIntroduction>(
            {this, [this](UINavigation::ShowScenarioIntroduction& message) { chosen.push_back(message.Scenario); }});
    }

    // A short time, such as 0.2 seconds, returns while the markers still show the remembered
    // state. The page is the same object when it is opened again, so a reference from the first
    // call stays good.
    CategoriesMapPage& Open(double seconds = 1) {
        QuizGUI::Instance().ShowPage("CategoriesMapPage");
        StepSeconds(seconds);
        return *QuizGUI::Instance().GetPage<CategoriesMapPage>();
    }

    /// Taps a marker, and waits until the map of its category has been drawn and its markers have moved.
    void Enter(std::string_view name) {
        user.Tap(name);
        StepSeconds(2);
    }

    std::vector<std::shared_ptr<Scenario>> chosen;
};

TEST_F(MapTest, ShowsACategoryWithAMarkerForEachPartAndScenarioAndClimbsBackOut) {
    CategoriesMapPage& page = Open();
    EXPECT_EQ(page.SelectedCategory(), Category("warehouse"));
    EXPECT_EQ(page.Categories().size(), 3u);
    EXPECT_EQ(page.Scenarios().size(), 1u);
    EXPECT_FALSE(user.Sees("@Back"));
    EXPECT_TRUE(page.ShowProgress());

    // Counted once nothing is being loaded ahead any more, as the next line makes sure, so a
    // request that the tap makes would show as a difference.
    const size_t requests = Requests("map-loading-dock").size();
    ASSERT_FALSE(page.IsLoadingNeighbours());
    std::shared_ptr<Sprite> ahead;
    // Asks with the covering that the page itself uses for this category, and so gets the very
    // picture that the page keeps for the tap.
    VersionedSprite::GetCovering("map-loading-dock", page.BackgroundCovering(*Category("loading-dock")),
                                 Detached([&ahead](const std::shared_ptr<Sprite>& sprite) { ahead = sprite; }));
    ASSERT_TRUE(StepUntil([&ahead] { return ahead != nullptr; }));
    const std::shared_ptr<Texture> picture = ahead->GetTexture();
    // This has to be looked at before Pixels is called, since that call would decode the picture
    // itself.
    EXPECT_FALSE(picture->HoldsPixels()) << "kept for a tap, it holds only its file";
    Enter("Loading dock");
    EXPECT_EQ(Requests("map-loading-dock").size(), requests) << "its picture was loaded ahead";
    // Taken just before Pixels: had the tap not decoded the picture, that call would have to and
    // the count would rise.
    const size_t decoded = Texture::DecodedAgainCount();
    picture->Pixels();
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded) << "the tap had it decoded while the map faded";
    EXPECT_EQ(page.SelectedCategory(), Category("loading-dock"));
    EXPECT_EQ(page.ParentCategory(), Category("warehouse"));
    EXPECT_EQ(page.Scenarios().size(), 4u);
    EXPECT_TRUE(user.Sees("Loading dock"));
    EXPECT_FALSE(page.ShowProgress()) << "a category without parts of its own";

    user.Tap("@Back");
    StepSeconds(2);
    EXPECT_EQ(page.SelectedCategory(), Category("warehouse"));
    EXPECT_TRUE(user.Sees("Storage hall"));
}

// The home page fetches the map pictures ahead to the device only: the first is not decoded to be dropped.
TEST_F(MapTest, TheMapPicturesFetchedAheadAreNotDecoded) {
    const size_t textures = Texture::LiveCount();
    // The highest count seen, not the last one: a texture that was decoded and dropped again would
    // leave the final count unchanged.
    size_t most = textures;
    bool fetched = false;
    QuizGUI::PreloadMapSprites()
        .Then(Detached([&] {
            most = std::max(most, Texture::LiveCount());
            fetched = true;
        }))
        .Done();
    ASSERT_TRUE(StepUntil([&] {
        // Sampled at each check of the wait, as well as in the callback, to catch a texture that
        // lives only for a short while.
        most = std::max(most, Texture::LiveCount());
        return fetched;
    }));
    EXPECT_EQ(most, textures);
}

// A scenario's picture shows in a small disc on the map: it is decoded no larger than the disc shows it, and the
// introduction, which shows it whole, gets a picture of its own.
TEST_F(MapTest, AMarkersPictureIsDecodedNoLargerThanItsDiscShowsIt) {
    CategoriesMapPage& page = Open();
    ASSERT_EQ(page.Scenarios().size(), 1u);
    const Ref<ScenarioMapScenario> marker = page.Scenarios().front();
    // The icon comes some frames after the marker, so its texture cannot be read straight away.
    ASSERT_TRUE(StepUntil([&] { return marker->Icon() != nullptr; }));
    const std::shared_ptr<Texture> small = marker->Icon()->GetTexture();
    std::shared_ptr<Sprite> whole;
    VersionedSprite::Get(marker->Scenario()->Image,
                         Detached([&whole](const std::shared_ptr<Sprite>& sprite) { whole = sprite; }));
    ASSERT_TRUE(StepUntil([&whole] { return whole != nullptr; }));
    // Size tells the size of the whole picture, whatever number of pixels is held, so code that
    // lays out by it sees no difference.
    EXPECT_EQ(small->Size(), whole->GetTexture()->Size()) << "it keeps its whole size";
    const Bitmap& pixels = small->Pixels();
    EXPECT_LE(pixels.Width(), whole->GetTexture()->Width() / 2);
    // The two shapes are compared by multiplying crosswise, which needs no division and so no
    // rounding: 200 by 100 against 400 by 200 gives 200 * 200 and 100 * 400, both 40000.
    EXPECT_EQ(pixels.Width() * whole->GetTexture()->Height(), pixels.Height() * whole->GetTexture()->Width())
        << "of the same shape";
    // Still as sharp as the disc draws it: the box it covers is no larger than the picture.
    const Ref<Image> disc = marker->Object().Find("Disc/Picture")->GetComponent<Image>();
    // A rectangle is measured in canvas units, and the root canvas's scale turns them into pixels
    // of the screen.
    const float scale = disc->Object().GetComponentInParent<Canvas>()->RootCanvas()->ScaleFactor();
    EXPECT_GE(pixels.Height(), disc->GetRectTransform().Size().y * scale);
}

// The map's picture keeps its whole size, by which the markers are laid out, but its pixels no larger than the map
// shows them, as do the pictures loaded ahead; once the window grows, it is decoded again for the larger map.
TEST_F(MapTest, TheMapsPictureHoldsNoMorePixelsThanTheMapShows) {
    CategoriesMapPage& page = Open();
    const Ref<Image> map = page.Object().Find("Map/Picture")->GetComponent<Image>();
    // Measured anew at each call, so that after the window has grown it gives the larger map.
    const auto shown = [&map] {
        return map->GetRectTransform().Size() *
               map->Object().GetComponentInParent<Canvas>()->RootCanvas()->ScaleFactor();
    };
    const auto kept = [](const Texture& texture) {
        return Vector2(texture.Pixels().Width(), texture.Pixels().Height());
    };
    const std::shared_ptr<Texture> picture = map->GetSprite()->GetTexture();
    EXPECT_EQ(picture->Size(), Vector2(1080, 1572));
    // Half of 1080 by 1572 is 540 by 786, which has to cover the map as it is shown in the test's
    // first window.
    EXPECT_EQ(picture->Halvings(), 1);
    EXPECT_TRUE(glm::all(glm::lessThanEqual(shown(), kept(*picture)))) << shown().x;
    // The markers shrink with the map, but not below 0.6: a map 864 wide gives 0.8, and one 540
    // wide would give 0.5 and is held at 0.6.
    EXPECT_FLOAT_EQ(page.Categories().at(0)->GetTransform().LocalScale().x,
                    std::max(0.6f, map->GetRectTransform().Size().x / 1080));

    Enter("Loading dock");
    const std::shared_ptr<Texture> dock = map->GetSprite()->GetTexture();
    EXPECT_EQ(dock->Halvings(), 1) << "loaded ahead so";

    CanvasSystem::Current().SetScreenSize({1080, 1920});
    StepSeconds(1);
    // Read from the image again, since the larger map may have been given another texture than the
    // one held above.
    const std::shared_ptr<Texture> grown = map->GetSprite()->GetTexture();
    EXPECT_EQ(grown->Halvings(), 0);
    EXPECT_TRUE(glm::all(glm::lessThanEqual(shown(), kept(*grown)))) << shown().x;
}

TEST_F(MapTest, TheHeaderShowsTheWholePercentOfTheStarsEarned) {
    ScenarioOf("first-day").UpdatePlayerData(5, 0, 500, 100);
    ScenarioOf("lifting").UpdatePlayerData(3, 2, 300, 60);
    CategoriesMapPage& page = Open();
    // Five and three stars are 8 of 70. The integer division cuts 800 / 70, about 11.4, down to
    // 11.
    EXPECT_EQ(page.CurrentCategoryProgress(), 100 * 8 / 70);
    Enter("Loading dock");
    // The same 8 stars are measured against the part's own 20 here, which makes 40 percent.
    EXPECT_EQ(page.CurrentCategoryProgress(), 40);

    // Back from a play on the same map, the header counts the stars just earned.
    QuizGUI::Instance().ShowPage("StartPage");
    // Earned while another page shows. The part then has 10 of its 20 stars, which makes 50
    // percent once the map is back.
    ScenarioOf("lifting").UpdatePlayerData(5, 0, 500, 100);
    Open();
    EXPECT_EQ(page.CurrentCategoryProgress(), 50);
}

TEST_F(MapTest, ATapOnAScenarioOpensItsIntroductionButALockedOneIgnoresIt) {
    Open();
    Enter("Loading dock");
    // The locked scenario is tapped first. Were it let through, there would be two entries below,
    // and the first would be the wrong one.
    user.Tap("Forklift zones");
    user.Tap("Your first day");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->ResourceId, "first-day");
}

TEST_F(MapTest, MarkersCountUpAndOpenFromTheRememberedStateOnlyOnce) {
    // Added after SetUp has remembered the catalogue, so the cache still says 0 stars and the
    // marker has 5 to count.
    ScenarioOf("first-day").UpdatePlayerData(5, 0, 500, 100);
    CategoriesMapPage& page = Open(0.2);
    const Ref<ScenarioMapCategory> dock = page.Categories().at(0);
    EXPECT_EQ(dock->NumCompleted(), "0/20") << "as remembered";
    // Together with the 0.2 seconds above this is 2.7, enough for the half second before the
    // markers draw and 5 stars at a third of a second, about 2.2 in all.
    StepSeconds(2.5);
    EXPECT_EQ(dock->NumCompleted(), "5/20") << "five stars, a third of a second each";
    EXPECT_FLOAT_EQ(dock->PercentComplete(), 0.25f);
    // The cache has been brought level with what was shown, so a later drawing has nothing left to
    // animate.
    EXPECT_EQ(ScenarioCache::GetStars("loading-dock"), 5);

    Enter("Loading dock");
    const auto lifting = page.Scenarios().at(1);
    ASSERT_EQ(lifting->Scenario()->ResourceId, "lifting");
    EXPECT_FALSE(lifting->IsLocked()) << "the lock has opened";
    EXPECT_FALSE(ScenarioCache::IsLocked("lifting"));
    EXPECT_TRUE(page.Scenarios().at(0)->IsCertified());
    EXPECT_TRUE(ScenarioCache::IsCertified("first-day"));

    // Drawn again, nothing moves.
    page.SelectCategory(page.SelectedCategory(), CategoriesMapPage::Transition::None);
    // Checked without a frame in between: an opening that began again from a closed lock would be
    // seen here.
    EXPECT_FALSE(lifting->IsLocked());
    // The marker of the same scenario is kept when the map is drawn again, not replaced by a new
    // one.
    EXPECT_EQ(page.Scenarios().at(1), lifting);
}

// Stars earned inside a part, and the way out of the play by the history and then the map's own arrow: the part's
// marker starts from what the map last showed it with and counts, without leaving, up to what was earned.
TEST_F(MapTest, ThePartsMarkerCountsUpToAPlayEarnedInsideItOnTheWayBackOut) {
    ScenarioOf("first-day").UpdatePlayerData(5, 0, 500, 100);
    // Three seconds let the part's marker finish its count to 5, which is then the remembered
    // state that the way back starts from.
    CategoriesMapPage& page = Open(3);
    Enter("Loading dock");
    QuizGUI::Instance().ShowPage("StartPage");
    StepSeconds(1);
    ScenarioOf("lifting").UpdatePlayerData(5, 0, 500, 100);
    // The history leads back to the map inside the part where it was left, not to the top.
    QuizGUI::Instance().GoBack();
    StepSeconds(1);
    ASSERT_EQ(page.SelectedCategory(), Category("loading-dock"));

    user.Tap("@Back");
    // Long enough for the map to have changed to the parent, but too short for the marker to have
    // begun its count.
    StepSeconds(0.6);
    ASSERT_EQ(page.SelectedCategory(), Category("warehouse"));
    const Ref<ScenarioMapCategory> dock = page.Categories().at(0);
    EXPECT_EQ(dock->NumCompleted(), "5/20") << "as the map last showed it";
    // The picture's change, the half second before the markers draw, and a third of a second for each star.
    StepSeconds(0.3 + 0.5 + 5.0 / 3 + 0.1);
    EXPECT_EQ(dock->NumCompleted(), "10/20");
    EXPECT_FLOAT_EQ(dock->PercentComplete(), 0.5f);
    EXPECT_EQ(ScenarioCache::GetStars("loading-dock"), 10);
}

TEST_F(MapTest, AMarkerUnlockedWhileItIsHiddenOpensItsLockWhenItShowsAgain) {
    CategoriesMapPage& page = Open(0.2);
    Enter("Loading dock");
    const auto lifting = page.Scenarios().at(1);
    ASSERT_EQ(lifting->Scenario()->ResourceId, "lifting");
    ASSERT_TRUE(lifting->IsLocked());

    // Drawn while hidden: no routine can run on it, so the lock waits.
    ScenarioOf("first-day").UpdatePlayerData(5, 0, 500, 100);
    // Hidden before a frame has passed since the progress came, so the opening cannot have begun
    // while the marker still showed.
    lifting->Object().SetActive(false);
    lifting->Draw();
    StepSeconds(2);
    EXPECT_TRUE(lifting->IsLocked());

    // The test does not call Draw again: being shown must be enough to start the opening that was
    // put off.
    lifting->Object().SetActive(true);
    StepSeconds(2);
    EXPECT_FALSE(lifting->IsLocked()) << "the lock has opened";
}

TEST_F(MapTest, ASignOutStartsTheNextVisitAtTheTop) {
    CategoriesMapPage& page = Open();
    Enter("Storage hall");
    EventBus::Publish(LogoutEvent::End());
    QuizGUI::Instance().ShowPage("StartPage");
    StepSeconds(1);
    Open();
    EXPECT_EQ(page.SelectedCategory(), Category("warehouse"));
}

TEST_F(MapTest, AMapOpenedBeforeTheCatalogueShowsItWhenItComes) {
    CategoriesMapPage& page = Open();
    // The sign-out ends and the catalogue's update is announced while the page stays open. The
    // page has to draw the top category by itself, without being shown again.
    EventBus::Publish(LogoutEvent::End());
    ScenarioData::ScenariosUpdated().Invoke();
    StepSeconds(1);
    EXPECT_EQ(page.SelectedCategory(), Category("warehouse"));
    EXPECT_EQ(page.Categories().size(), 3u);
}

TEST_F(MapTest, ALockedPartCannotBeEnteredAndArrowsShowWhereATallMapGoesOn) {
    CategoriesMapPage& page = Open();
    Enter("Storage hall");
    EXPECT_EQ(page.SelectedCategory(), Category("warehouse")) << "none of its scenarios is open yet";

    // Its lock opens when the map is drawn again.
    ScenarioOf("first-day").UpdatePlayerData(5, 0, 500, 100);
    // Drawing from the top compares the new progress with the remembered state, and the two
    // seconds after it let the part's lock open before the tap.
    page.SetRootCategory();
    StepSeconds(2);
    Enter("Storage hall");
    ASSERT_EQ(page.SelectedCategory(), Category("storage-hall"));
    ScrollView& map = *Scenes::Find("Map")->GetComponent<ScrollView>();
    EXPECT_TRUE(map.Vertical());
    // The position runs from 0 at the bottom to 1 at the top. Within a hundredth of an end the
    // arrow towards that end is hidden, and in the middle both show.
    const struct {
        float position;
        bool up, down;
    } cases[] = {{0.5f, true, true}, {0.99f, false, true}, {0.01f, true, false}};
    for (const auto& each : cases) {
        map.SetVerticalPosition(each.position);
        Step(2);
        EXPECT_EQ(user.Sees("@Map/Up"), each.up) << each.position;
        EXPECT_EQ(user.Sees("@Map/Down"), each.down) << each.position;
    }
    EXPECT_FALSE(user.Sees("@Map/Left"));
    EXPECT_FALSE(user.Sees("@Map/Right"));

    user.Tap("@Map/Up");
    Step(3);
    // The last case left the map at 0.01. Three frames are too few to ask for the top itself, so
    // it is enough that the map has moved upwards.
    EXPECT_GT(map.VerticalPosition(), 0.02f) << "flung towards the top";
}

TEST_F(MapTest, TheDrawerGrowsWithItsRowsAndFollowsProgress) {
    Open();
    // Inactive objects are searched too, so the drawer is found whether or not it is active while
    // closed.
    CategoryMapOverlay& overlay = *Scenes::FindComponent<CategoryMapOverlay>(Inactive::Include);
    // The 14 scenarios bring up to 5 stars each, which makes the 70.
    EXPECT_EQ(overlay.NumStars(), "0/70");
    EXPECT_EQ(overlay.NumCertified(), "0/14");
    user.Tap("@Handle");
    StepSeconds(1);
    EXPECT_TRUE(overlay.IsExpanded());
    EXPECT_TRUE(user.Sees("Safety pledge"));
    const float sheet = Scenes::Find("Sheet")->GetRectTransform().Size().y;
    // Four rows of 144 on top of 336 make 912, unless the greatest height allowed is less.
    EXPECT_FLOAT_EQ(sheet, std::min(336.0f + 4 * 144, overlay.MaxHeight()));

    // Progress arrives while the drawer is open. No frame is stepped before the checks, so the
    // totals and the rows have to follow at once.
    ScenarioOf("lifting").UpdatePlayerData(5, 0, 700, 100);
    EXPECT_EQ(overlay.NumStars(), "5/70");
    EXPECT_EQ(overlay.NumCertified(), "1/14");
    EXPECT_EQ(overlay.TotalScore(), 700);
    const auto rows = Scenes::Find("Sheet")->GetComponentsInChildren<CategoryMapOverlayRow>();
    // One row for each of the three parts and one for the category's own scenario: 20, 20, 25 and
    // 5 stars add up to the 70 in the header.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->NumStars(), "5/20");
    EXPECT_EQ(rows[0]->Score(), 700);
    // One certified scenario out of the part's four does not make the part certified.
    EXPECT_FALSE(rows[0]->IsCertified());
    EXPECT_EQ(rows[1]->NumStars(), "0/20");
    EXPECT_EQ(rows[2]->NumStars(), "0/25");
    EXPECT_EQ(rows[3]->NumStars(), "0/5");

    user.Tap("@Sheet/Top");
    StepSeconds(1);
    EXPECT_FALSE(overlay.IsExpanded());
    EXPECT_FALSE(user.Sees("@Sheet"));
}

}  // namespace
}  // namespace Praxim
