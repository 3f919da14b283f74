/*
 * Drives the categories page and its sections as a user would, with taps and frames, on the
 * catalogue that NavigationTest provides. Choosing a chip sets the page's category, and the page
 * then builds one ModulesPage for each part of the catalogue in view, each with a tile for every
 * scenario. The later tests skip the page and put a single section on a stage of its own. Building
 * the sections logs whether they may collapse, and the tests take that line from the log to count
 * rebuilds.
 */
#include <fmt/format.h>

#include "app/navigation/grid/CategoriesGridPage.h"
#include "app/navigation/modules/ModulesPage.h"
#include "app/navigation/tiles/ScenarioShortcut.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/markup/Markup.h"
#include "engine/scene/RectTransform.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "tests/app/navigation/NavigationTest.h"

namespace Praxim {
namespace {

using testing::SizeIs;

class GridTest : public NavigationTest {
protected:
    Ref<CategoriesGridPage> Page() { return Find<CategoriesGridPage>(); }

    std::vector<Ref<ModulesPage>> Sections() {
        // Sections that are switched off are left out, so the count is of what the page shows now.
        return Page()->Object().GetComponentsInChildren<ModulesPage>(Inactive::Skip);
    }

    /// A section of the loading dock in the canvas, whose scenarios have earned these stars' percentages.
    Ref<ModulesPage> Section(bool allowCollapse, const std::vector<int>& percentages) {
        // An empty list leaves the player data as it is. The list may not be longer than the
        // dock's scenarios, since at() throws beyond the last one.
        const auto dock = Category("loading-dock");
        for (size_t index = 0; index < percentages.size(); ++index) {
            // The dock's scenarios outlive a section, so a case must not build on the scores of
            // the one before: an 80 that follows a 100 has to count as 80.
            dock->Scenarios.at(index)->ResetPlayerData();
            dock->Scenarios.at(index)->UpdatePlayerData(1, 0, 100, percentages[index]);
        }
        const Ref<SceneObject> stage =
            Markup::Create("<Object name='Stage' class='page'><Image/><VerticalLayout padding='48'/></Object>",
                           Scenes::Find("Canvas"));
        const Ref<ModulesPage> section =
            Instantiate(Markup::LoadTemplate("navigation/ModuleSection"), stage)->GetComponent<ModulesPage>();
        section->SetCategory(dock, allowCollapse);
        // These frames let the layout run, so a caller can read the height of the tiles straight
        // away.
        Step(3);
        return section;
    }
};

TEST_F(GridTest, ShowsASectionForEachCategoryAndNarrowsToTheChosenChip) {
    QuizGUI::Instance().ShowPage("CategoriesGridPage");
    // Null stands for the chip for all, which leaves no single category selected.
    Page()->SelectCategory(nullptr);
    Step();
    // The warehouse's own scenario, then its two halls.
    ASSERT_THAT(Sections(), SizeIs(3));
    EXPECT_EQ(Sections()[0]->CategoryName(), "Warehouse safety");
    EXPECT_EQ(Sections()[1]->CategoryName(), "Loading dock");
    EXPECT_THAT(Sections()[1]->AllShortcuts(), SizeIs(4));
    EXPECT_TRUE(Page()->FilterEnabled());
    EXPECT_EQ(log.Take("Allow collapse: False"), 1);

    user.Tap("@Chips/FilterChip");
    EXPECT_EQ(Page()->SelectedCategory(), Category("warehouse"));
    EXPECT_THAT(Sections(), SizeIs(3));
    // Take removes the lines it counts, so this 1 is a new line from the rebuild that the tap
    // caused, not the one counted above.
    EXPECT_EQ(log.Take("Allow collapse: False"), 1);

    // The chosen chip again changes nothing.
    user.Tap("@Chips/FilterChip");
    EXPECT_EQ(log.Take("Allow collapse"), 0);
    user.Tap("All");
    EXPECT_EQ(Page()->SelectedCategory(), nullptr);
    log.Take("Allow collapse");
}

TEST_F(GridTest, AManySectionedCatalogueMakesTheSectionsInViewFirstAndTheRestInTime) {
    const auto warehouse = Category("warehouse");
    for (int copy = 0; copy < 40; ++copy) {
        // Only the resource id of the copy is changed. Name and scenarios stay those of the
        // storage hall, which is why the last section is expected to have four tiles.
        const auto hall = std::make_shared<ScenarioCategory>(*Category("storage-hall"));
        hall->ResourceId = fmt::format("hall-{}", copy);
        warehouse->SubCategories.push_back(hall);
    }
    QuizGUI::Instance().ShowPage("CategoriesGridPage");
    Page()->SelectCategory(nullptr);
    Step();
    // After one frame there are between 2 and 43 sections, so the work has begun but is not done.
    // The rest need more frames, which StepUntil provides.
    EXPECT_THAT(Sections().size(), testing::AllOf(testing::Gt(1u), testing::Lt(44u)));
    ASSERT_TRUE(StepUntil([&] { return Sections().size() == 44; }));
    EXPECT_EQ(Sections()[1]->CategoryName(), "Loading dock");
    EXPECT_THAT(Sections().back()->AllShortcuts(), SizeIs(4));
    // One line for the whole build, however many frames it took. With this many sections
    // collapsing is allowed, unlike in the short catalogue of the test before.
    EXPECT_EQ(log.Take("Allow collapse: True"), 1);

    // Narrowed to one chip and back, the page shows the same sections again.
    user.Tap("@Chips/FilterChip");
    user.Tap("All");
    ASSERT_TRUE(StepUntil([&] { return Sections().size() == 44; }));
    log.Take("Allow collapse");
}

TEST_F(GridTest, ChipsWiderThanTheScreenScrollSidewaysToTheLast) {
    const auto warehouse = Category("warehouse");
    for (int copy = 0; copy < 12; ++copy) {
        const auto other = std::make_shared<ScenarioCategory>(*warehouse);
        other->ResourceId = fmt::format("site-{}", copy);
        Catalogue().Categories.push_back(other);
    }
    QuizGUI::Instance().ShowPage("CategoriesGridPage");
    // Tells listeners that the catalogue has changed, so that the chips match the categories added
    // above.
    ScenarioData::ScenariosUpdated().Invoke();
    Page()->SelectCategory(nullptr);
    Step(2);
    const std::vector<Ref<SubCategoryFilter>> chips =
        Page()->Object().GetComponentsInChildren<SubCategoryFilter>(Inactive::Skip);
    ASSERT_EQ(chips.size(), Catalogue().Categories.size() + 1) << "and the one for all";
    const Target last(chips.back()->Object());
    // The last chip starts outside the screen, so it must be scrolled into view before it can be
    // tapped.
    user.ScrollTo(last);
    user.Tap(last);
    EXPECT_EQ(Page()->SelectedCategory(), Catalogue().Categories.back());
    log.Take("Allow collapse");
}

TEST_F(GridTest, ACatalogueWithoutTheChosenCategoryShowsAllThatItHas) {
    Catalogue().ScenarioSelectionType = ScenarioData::SelectionType::Grid;
    QuizGUI::Instance().ShowPage("CategoriesGridPage");
    Page()->SelectCategory(nullptr);
    Step();
    user.Tap("@Chips/FilterChip");
    ASSERT_EQ(Page()->SelectedCategory(), Category("warehouse"));
    log.Take("Allow collapse");

    // A link names another part of the catalogue, which has the loading dock only.
    Catalogue().UpdateRootScenarioCategories("loading-dock", true);
    Step();
    EXPECT_EQ(Page()->SelectedCategory(), nullptr);
    ASSERT_THAT(Sections(), SizeIs(1));
    EXPECT_EQ(Sections()[0]->CategoryName(), "Loading dock");
    // Hidden chips are included here, so one that stayed selected after its category went away
    // would show up as a second element. A null category marks the chip for all.
    std::vector<const ScenarioCategory*> selected;
    for (const Ref<SubCategoryFilter>& chip :
         Page()->Object().GetComponentsInChildren<SubCategoryFilter>(Inactive::Include)) {
        if (chip->IsSelected()) selected.push_back(chip->Category.get());
    }
    EXPECT_THAT(selected, testing::ElementsAre(nullptr)) << "the chip for all is the chosen one";
    log.Take("Allow collapse");
}

TEST_F(GridTest, ACompletedSectionFoldsAwayByItselfOnlyWhereThatIsAllowed) {
    struct Case {
        bool allowCollapse;
        std::vector<int> percentages;
        float progress;
        bool collapsed;
    };
    // Three scenarios at 100 and one at 80 average 95 percent, which is 19/20, and that is enough
    // to keep the section open. The last case is complete but may not collapse, so it stays open
    // too.
    for (const auto& [allow, percentages, progress, collapsed] : std::vector<Case>{
             {true, {100, 100, 100, 100}, 1.0f, true},
             {true, {100, 100, 100, 80}, 19.0f / 20, false},
             {false, {100, 100, 100, 100}, 1.0f, false},
         }) {
        const Ref<ModulesPage> section = Section(allow, percentages);
        EXPECT_FLOAT_EQ(section->Progress(), progress);
        EXPECT_EQ(section->IsCollapsed(), collapsed);
        // Destroys the stage along with the section, so that the next case does not share the
        // canvas with it.
        section->Object().Parent()->Destroy();
        Step();
    }
}

TEST_F(GridTest, TheHeaderFoldsTheTilesAwayAndBackToTheirHeight) {
    // Passing false only stops a section from folding by itself; the header still folds it.
    const Ref<ModulesPage> section = Section(false, {});
    const Ref<SceneObject> tiles = section->Object().Find("Tiles");
    const float height = tiles->GetRectTransform().Size().y;
    ASSERT_GT(height, 0);

    section->OnToggleCollapse();
    // The fold is animated: after 0.25 seconds the tiles are still active but lower, and by 0.75
    // seconds they have been switched off.
    user.Sleep(0.25);
    EXPECT_TRUE(tiles->ActiveSelf());
    EXPECT_LT(tiles->GetRectTransform().Size().y, height);
    user.Sleep(0.5);
    EXPECT_FALSE(tiles->ActiveSelf());

    section->OnToggleCollapse();
    user.Sleep(0.75);
    EXPECT_TRUE(tiles->ActiveSelf());
    EXPECT_FLOAT_EQ(tiles->GetRectTransform().Size().y, height);
}

TEST_F(GridTest, ASectionGivesItsTilesBackToThePoolWhenItIsRebuilt) {
    const Ref<ModulesPage> section = Section(false, {});
    // Kept from before the rebuild, to compare the tiles themselves and not what they show. Both
    // halls have four scenarios, so no tile has to be added or left over.
    const std::vector<Ref<ScenarioShortcut>> first = section->AllShortcuts();
    section->SetCategory(Category("storage-hall"), false);
    Step();
    ASSERT_THAT(section->AllShortcuts(), SizeIs(4));
    // The same four tiles, now showing the other hall.
    for (const Ref<ScenarioShortcut>& tile : section->AllShortcuts()) {
        EXPECT_NE(std::ranges::find(first, tile), first.end());
    }
}

}  // namespace
}  // namespace Praxim
