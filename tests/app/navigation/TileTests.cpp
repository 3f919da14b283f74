/*
 * Tries the scenario tiles, the pool that lends them and the category lists built from them, all
 * with the signed-in account's catalogue. A tile is taken from the pool, given a scenario, and
 * then follows the progress that a test adds. What it animates depends on ScenarioCache: a change
 * that is not yet remembered is played, and a remembered one simply stands. Tests therefore update
 * the cache before or after adding progress, according to which of the two they want.
 */
#include <vector>

#include "app/navigation/lists/CategoryPage.h"
#include "app/navigation/scenarios/ScenarioCache.h"
#include "app/navigation/tiles/ModuleShortcutPool.h"
#include "app/navigation/tiles/ScenarioShortcut.h"
#include "app/shell/overlays/UINavigation.h"
#include "engine/kit/TabView.h"
#include "framework/events/bus/EventBus.h"
#include "tests/app/navigation/NavigationTest.h"

namespace Praxim {
namespace {

class TileTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // Over the pages, in the styled canvas.
        stage = Markup::Create("<Object name='Stage' class='page'><Image/><VerticalLayout padding='48'/></Object>");
        stage->SetParent(Scenes::Find("Canvas"));
        EventBus::Subscribe<UINavigation::ShowScenarioIntroduction>(
            {this, [this](UINavigation::ShowScenarioIntroduction& message) { chosen.push_back(message.Scenario); }});
    }

    // The pool lends a recycled tile before others, so after a Recycle this may return the same
    // object with a new scenario.
    Ref<ScenarioShortcut> Tile(std::string_view resourceId) {
        const Ref<ScenarioShortcut> tile = ModuleShortcutPool::Instance().Get(stage->GetRectTransform());
        tile->SetScenario(Catalogue().GetScenarioByResourceId(resourceId));
        return tile;
    }

    Ref<SceneObject> stage;
    std::vector<std::shared_ptr<Scenario>> chosen;
};

TEST_F(TileTest, ShowsItsScenarioAndOpensItsIntroduction) {
    const auto tile = Tile("safety-signs");
    EXPECT_EQ(tile->ScenarioName(), "Safety signs");
    EXPECT_TRUE(tile->IsLocked());
    EXPECT_TRUE(tile->IsNew());
    EXPECT_TRUE(tile->ShouldShowStars());
    // Unlike a locked marker on the map, a locked tile still opens its introduction.
    user.Tap("Safety signs");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->ResourceId, "safety-signs");
}

TEST_F(TileTest, TilesThatUnlockTogetherPlayTheSoundOnceAndAllOpen) {
    // Remembers the three scenarios as locked, so that the progress below counts as a change that
    // the tiles have to play.
    ScenarioCache::UpdateFromCatalogue(Catalogue());
    const std::vector<Ref<ScenarioShortcut>> tiles{Tile("lifting"), Tile("protective-gear"), Tile("safety-signs")};
    for (const auto& tile : tiles) EXPECT_TRUE(tile->IsLocked());

    ScenarioOf("first-day").UpdatePlayerData(3, 1, 300, 75);
    StepSeconds(1);
    // The first of the three tiles plays the sound, and the other two find it playing and log that
    // instead.
    EXPECT_EQ(log.Take("Already playing unlock audio, will not do so again"), 2);
    for (const auto& tile : tiles) EXPECT_TRUE(tile->IsLocked()) << "until the lock has faded";
    // Four seconds in all since the progress came, by which time the locks have faded and are gone
    // from the screen.
    StepSeconds(3);
    for (const auto& tile : tiles) EXPECT_FALSE(tile->IsLocked());
    EXPECT_FALSE(user.Sees("@Lock"));
}

TEST_F(TileTest, TheBadgeIsStampedOnlyOnACertificateNotShownBefore) {
    const auto tile = Tile("first-day");
    // Looked up at each call, so the tile can be asked again after the badge has been added,
    // hidden or shown.
    const auto badge = [&tile] { return tile->Object().Find("Thumbnail/BadgeAnchor/CertificationBadge"); };
    // Remembered before the certificate is earned, which makes the badge a new one that has to be
    // stamped on.
    ScenarioCache::UpdateFromCatalogue(Catalogue());
    ScenarioOf("first-day").UpdatePlayerData(5, 0, 500, 100);
    ASSERT_TRUE(badge());
    // No frame has passed yet: the badge waits at two and a half times its size, and the stamping
    // brings it down to 1.
    EXPECT_FLOAT_EQ(badge()->GetTransform().LocalScale().x, 2.5f) << "waiting to be stamped on";
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(badge()->GetTransform().LocalScale().x, 1);

    // Shown again on a tile that was emptied, and remembered as certified: it simply stands.
    ModuleShortcutPool::Instance().Recycle(tile);
    EXPECT_FALSE(badge()->ActiveSelf());
    // This time the cache is updated after the certificate was earned, so there is nothing new to
    // stamp.
    ScenarioCache::UpdateFromCatalogue(Catalogue());
    const auto again = Tile("first-day");
    EXPECT_EQ(again, tile);
    again->UpdateScenarioData();
    EXPECT_TRUE(badge()->ActiveSelf());
    // Full size without a step in between, which shows that no animation was started.
    EXPECT_FLOAT_EQ(badge()->GetTransform().LocalScale().x, 1);
}

TEST_F(TileTest, AScenarioWithoutScoringShowsNeitherStarsNorBadge) {
    Scenario& scenario = ScenarioOf("safety-pledge");
    // Turned off before the progress is added and the tile is made. The same result on a scored
    // scenario brings a badge, as in the test above.
    scenario.DisableScoring = true;
    scenario.UpdatePlayerData(5, 0, 500, 100);
    const auto tile = Tile("safety-pledge");
    EXPECT_FALSE(tile->ShouldShowStars());
    EXPECT_FALSE(tile->Object().Find("Thumbnail/BadgeAnchor/CertificationBadge"));
}

TEST_F(TileTest, ThePoolLendsFreeTilesFirstAndPassesOverDestroyedOnes) {
    ModuleShortcutPool& pool = ModuleShortcutPool::Instance();
    const auto first = Tile("first-day");
    EXPECT_EQ(first->Object().Parent(), stage);
    EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(1));

    // Giving a tile back hides it and empties it of its scenario, so that the next borrower does
    // not see the old one.
    pool.Recycle(first);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_EQ(first->ScenarioName(), "");
    const auto other = SceneObject::Create("Other", Scenes::Find("Canvas"));
    // The free tile is lent again, shown, and moved under the new borrower's rectangle.
    EXPECT_EQ(pool.Get(other->GetRectTransform()), first);
    EXPECT_TRUE(first->Object().ActiveInHierarchy());
    EXPECT_EQ(first->Object().Parent(), other);

    first->Object().Destroy();
    // Destruction takes effect with the frame, so the step makes sure that the tile is gone before
    // it is handed back.
    Step();
    // The pool is given a tile that no longer exists and must not lend it to the next caller.
    pool.Recycle(first);
    EXPECT_NE(pool.Get(stage->GetRectTransform()), first);
}

TEST_F(TileTest, ACategoryListHasASectionForEachPartOrOneWithoutAHeader) {
    const auto list = Instantiate(Markup::LoadTemplate("navigation/CategoryList"), stage);
    list->GetComponentInChildren<CategoryPage>()->SetCategory(Category("warehouse"));
    Step();
    const auto sections = list->GetComponentsInChildren<CategorySubPage>();
    // One section for each part of the category: four scenarios stand in the first one, under the
    // part's own name.
    ASSERT_EQ(sections.size(), 3u) << "the category's own scenario is not listed";
    EXPECT_EQ(sections[0]->Header(), "Loading dock");
    EXPECT_EQ(sections[0]->GetComponentsInChildren<ScenarioShortcut>().size(), 4u);
    EXPECT_EQ(list->GetComponent<TabPage>()->Title(), "Warehouse safety");

    const auto dock = Instantiate(Markup::LoadTemplate("navigation/CategoryList"), stage);
    dock->GetComponentInChildren<CategoryPage>()->SetCategory(Category("loading-dock"));
    const auto only = dock->GetComponentsInChildren<CategorySubPage>();
    // A category without parts gets a single section with all its scenarios, and its header is
    // hidden.
    ASSERT_EQ(only.size(), 1u);
    EXPECT_FALSE(only[0]->Object().Find("Header")->ActiveSelf());
    EXPECT_EQ(only[0]->GetComponentsInChildren<ScenarioShortcut>().size(), 4u);
}

}  // namespace
}  // namespace Praxim
