/*
 * Shows the scenario catalogue as a column of sections made on demand, narrowed by a row of filter
 * chips. A catalogue update first settles the selected category and the sections, then rebuilds
 * the chips to match. A tapped chip marks itself and raises its event, upon which the page
 * deselects the previous chip and selects the category. Both paths share `selectedCategory` and
 * `selectedFilter`, while `shown` backs the rows of the column and has to change together with
 * them.
 */
#include "app/navigation/grid/CategoriesGridPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/navigation/modules/ModulesPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "app/startup/FeatureToggles.h"
#include "engine/kit/Ripple.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/LazyColumn.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void SubCategoryFilter::Describe(TypeBuilder<SubCategoryFilter>& type) {
    type.Base<ObservableBehaviour>()
        .Field("unselectedColor", &SubCategoryFilter::unselectedColor)
        .Property("CategoryName", &SubCategoryFilter::CategoryName)
        .Property("Color", &SubCategoryFilter::Color)
        .Property("Picture", &SubCategoryFilter::Picture)
        .Property("HasPicture", &SubCategoryFilter::HasPicture)
        .Property("IsSelected", &SubCategoryFilter::IsSelected)
        .Method("OnClicked", &SubCategoryFilter::OnClicked);
}

void SubCategoryFilter::OnCreated() {
    // Also gives the chip its unselected colour, which the observable does not have until the
    // first call.
    SetIsSelected(false);
}

void SubCategoryFilter::SetIsSelected(bool value) {
    isSelected.Set(value);
    color.Set(value ? ThemeColors::Current().Primary : unselectedColor);
}

void SubCategoryFilter::SetCategory(std::shared_ptr<ScenarioCategory> category) {
    Category = std::move(category);
    // The name waits for the resources, as the chip for all categories takes its label from the
    // texts. `ShowName` reads `Category` when it runs, so a late call shows the category set last.
    ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin).Then(this, &SubCategoryFilter::ShowName).Done();
    if (!Category || Category->Image.empty() || !QuizAssetPool::Exists()) return;
    QuizAssetPool::Instance().GetSprite(Category->Image, {this, [this](const std::shared_ptr<Sprite>& sprite) {
                                                              if (sprite) picture.Set(sprite);
                                                          }});
}

void SubCategoryFilter::ShowName() {
    categoryName.Set(Category ? Category->Name.Value() : Texts::Get("all"));
}

void SubCategoryFilter::OnClicked() {
    // Marked before the event is raised: the page ignores a tap on the chip already selected,
    // which therefore simply stays selected.
    SetIsSelected(true);
    OnSelected.Invoke(*this);
    if (!ripple) ripple = GetComponent<Ripple>();
    if (ripple)
        Execute::Delayed(RippleSeconds, {this, [this] {
                                             // Checked again because the ripple may be gone by the
                                             // time the delay ends.
                                             if (ripple) ripple->Clear();
                                         }});
}

void CategoriesGridPage::Describe(TypeBuilder<CategoriesGridPage>& type) {
    type.Base<QuizPage>()
        .Field("categoriesContainer", &CategoriesGridPage::categoriesContainer)
        .Field("sectionTemplate", &CategoriesGridPage::sectionTemplate)
        .Field("allFilter", &CategoriesGridPage::allFilter)
        .Field("filterTemplate", &CategoriesGridPage::filterTemplate)
        .Field("filterContainer", &CategoriesGridPage::filterContainer)
        .Property("FilterEnabled", &CategoriesGridPage::FilterEnabled);
}

void CategoriesGridPage::OnCreated() {
    ScenarioData::ScenariosUpdated().AddListener({this, &CategoriesGridPage::OnCategoriesUpdated});
    allFilter->OnSelected.AddListener({this, &CategoriesGridPage::OnFilterSelected});
    allFilter->SetCategory(nullptr);
    // Built before the page was first shown, the catalogue would otherwise wait for its next update.
    if (ScenarioData::Data()) OnCategoriesUpdated();
}

void CategoriesGridPage::OnFirstFrame() {
    // A catalogue update may already have chosen a chip before the first frame; that choice is
    // kept.
    if (selectedFilter) return;
    allFilter->SetIsSelected(true);
    selectedFilter = allFilter;
}

void CategoriesGridPage::OnActivated() {
    if (QuizMaster::Exists()) QuizMaster::Instance().GameMode = GameModes::Default;
}

void CategoriesGridPage::OnCategoriesUpdated() {
    // Has to come first: the chips are compared by pointer with `selectedCategory`, which must by
    // then belong to the new catalogue.
    UpdateCategories();
    UpdateFilters();
}

void CategoriesGridPage::UpdateCategories() {
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue || catalogue->ScenarioSelectionType != ScenarioData::SelectionType::Grid) return;
    // A catalogue read again, or narrowed by a link, has categories of its own: the chosen one is found again among
    // them by its id, or else all of them are shown.
    if (selectedCategory) {
        const auto same = std::ranges::find(catalogue->Categories, selectedCategory->ResourceId,
                                            [](const auto& category) { return category->ResourceId; });
        selectedCategory = same != catalogue->Categories.end() ? *same : nullptr;
    }
    // Called even when the selection is unchanged, since the sections must be rebuilt from the new
    // catalogue's categories.
    SelectCategory(selectedCategory);
}

void CategoriesGridPage::UpdateFilters() {
    // Destroys whatever the container holds, so `allFilter` and `filterTemplate`, both used below,
    // have to sit elsewhere in the scene.
    for (const Ref<SceneObject>& child : filterContainer->Children()) {
        if (child) child->Destroy();
    }
    allFilter->SetIsSelected(!selectedCategory);
    if (!selectedCategory) selectedFilter = allFilter;
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue) return;
    for (const std::shared_ptr<ScenarioCategory>& category : catalogue->Categories) {
        const Ref<SubCategoryFilter> chip = Instantiate(filterTemplate, filterContainer);
        chip->Object().SetActive(true);
        chip->SetCategory(category);
        // The second test keeps an empty entry from counting as selected when nothing is selected,
        // as two null pointers compare equal.
        chip->SetIsSelected(selectedCategory == category && category);
        if (chip->IsSelected()) selectedFilter = chip;
        chip->OnSelected.AddListener({this, &CategoriesGridPage::OnFilterSelected});
    }
}

void CategoriesGridPage::RemoveSections() {
    // The tiles go back to the pool at once, for the sections that come next; the column destroys the sections.
    for (size_t index = 0; index < shown.size(); ++index) {
        // A row that has not been made yet has no section and holds no tiles to return.
        if (const Ref<SceneObject> section = Sections().Row(index))
            section->GetComponent<ModulesPage>()->ReturnShortcuts();
    }
    shown.clear();
}

LazyColumn& CategoriesGridPage::Sections() {
    return *categoriesContainer->GetOrAddComponent<LazyColumn>();
}

// Taken by value because `UpdateCategories` passes `selectedCategory` itself, which is assigned
// here.
void CategoriesGridPage::SelectCategory(std::shared_ptr<ScenarioCategory> category) {
    // Must run while `shown` still matches the rows of the column, because it walks them by index.
    RemoveSections();
    selectedCategory = std::move(category);
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue) return;
    filterEnabled.Set(
        std::ranges::any_of(catalogue->Categories, [](const auto& top) { return !top->SubCategories.empty(); }));

    // Two levels only: the sub-categories of a sub-category have no section of their own.
    const auto addWithSubCategories = [this](const std::shared_ptr<ScenarioCategory>& c) {
        // A top category without scenarios gets no section, but its sub-categories do. With A
        // holding scenarios and A1, A2, and B holding only B1, the order is A, A1, A2, B1.
        if (!c->Scenarios.empty()) shown.push_back(c);
        for (const auto& sub : c->SubCategories) shown.push_back(sub);
    };
    if (selectedCategory) {
        addWithSubCategories(selectedCategory);
    } else {
        for (const auto& top : catalogue->Categories) addWithSubCategories(top);
    }
    // Four sections do not fold away, five do.
    allowAutoCollapse = std::ssize(shown) > AutoCollapseThreshold;
    Log::Write(this, fmt::format("Allow collapse: {}", allowAutoCollapse ? "True" : "False"));
    // Comes last because `MakeSection` reads both `shown` and `allowAutoCollapse` when a row is
    // wanted.
    Sections().SetRows(shown.size(), {this, &CategoriesGridPage::MakeSection});
}

Ref<SceneObject> CategoriesGridPage::MakeSection(size_t index) {
    return AddCategory(shown.at(index), allowAutoCollapse)->Object();
}

Ref<ModulesPage> CategoriesGridPage::AddCategory(const std::shared_ptr<ScenarioCategory>& c, bool allowAutoCollapse) {
    const Ref<ModulesPage> section = Instantiate(sectionTemplate, categoriesContainer);
    section->Object().SetActive(true);
    section->SetCategory(c, allowAutoCollapse);
    return section;
}

void CategoriesGridPage::OnFilterSelected(SubCategoryFilter& sender) {
    // Compares addresses, so tapping the current chip does not rebuild the sections.
    if (selectedFilter && &*selectedFilter == &sender) return;
    if (selectedFilter) selectedFilter->SetIsSelected(false);
    selectedFilter = Ref<SubCategoryFilter>(sender);
    // Rebuilds the sections but not the chips, so `sender` and `selectedFilter` stay valid. The
    // chip for all categories carries a null category, which selects everything.
    SelectCategory(sender.Category);
}

void Query::Describe(TypeBuilder<Query>& type) {
    type.Field("Noe", &Query::Noe);
}

}  // namespace Praxim
