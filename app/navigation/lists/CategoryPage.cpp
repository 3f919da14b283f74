/*
 * Fills a tab with the scenarios of one category. CategoryPage copies its section template once
 * per sub-category, or once for a category without any, and each section copies its tile template
 * once per scenario. Sections and tiles are only ever added here, so a second call on the same
 * page lists its content after the first.
 */
#include "app/navigation/lists/CategoryPage.h"

#include "app/navigation/tiles/ScenarioShortcut.h"
#include "engine/kit/TabView.h"
#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

void CategorySubPage::Describe(TypeBuilder<CategorySubPage>& type) {
    type.Base<ObservableBehaviour>()
        .Field("headerObject", &CategorySubPage::headerObject)
        .Field("containerTransform", &CategorySubPage::containerTransform)
        .Field("tileTemplate", &CategorySubPage::tileTemplate)
        .Property("Header", &CategorySubPage::Header)
        .Method("ToggleVisibility", &CategorySubPage::ToggleVisibility);
}

void CategorySubPage::SetCategory(const std::shared_ptr<ScenarioCategory>& category) {
    header.Set(category->Name.Value());
    AddTiles(category->Scenarios);
}

void CategorySubPage::SetScenarios(const std::vector<std::shared_ptr<Scenario>>& scenarios) {
    if (headerObject) headerObject->SetActive(false);
    AddTiles(scenarios);
}

void CategorySubPage::AddTiles(const std::vector<std::shared_ptr<Scenario>>& scenarios) {
    for (const auto& scenario : scenarios) {
        if (!scenario) continue;
        const Ref<ScenarioShortcut> tile = Instantiate(tileTemplate, containerTransform->Object());
        tile->Object().SetActive(true);
        tile->SetScenario(scenario);
    }
}

void CategorySubPage::ToggleVisibility() {
    // Reads the container's own flag and not its parents', so a fold flips the same way while the
    // tab is hidden.
    SceneObject& tiles = containerTransform->Object();
    tiles.SetActive(!tiles.ActiveSelf());
}

void CategoryPage::Describe(TypeBuilder<CategoryPage>& type) {
    type.Base<Component>().Field("subPageTemplate", &CategoryPage::subPageTemplate);
}

void CategoryPage::SetCategory(const std::shared_ptr<ScenarioCategory>& category) {
    // Sections are not switched on one by one, as tiles are, so the template has to be active
    // while it is copied.
    subPageTemplate->Object().SetActive(true);
    // The tab page may stand above the list, around a scroll view.
    if (const auto tab = GetComponentInParent<TabPage>(Inactive::Include)) tab->SetTitle(category->Name.Value());
    const auto addSubPage = [this] { return Instantiate(subPageTemplate, Object()); };
    // Of three entries with one null, two sections come out; the category's own Scenarios are then
    // not listed.
    if (!category->SubCategories.empty()) {
        for (const auto& subCategory : category->SubCategories) {
            if (subCategory) addSubPage()->SetCategory(subCategory);
        }
    } else {
        addSubPage()->SetScenarios(category->Scenarios);
    }
    subPageTemplate->Object().SetActive(false);
}

}  // namespace Praxim
