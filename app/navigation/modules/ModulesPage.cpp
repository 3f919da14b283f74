/*
 * Fills a container with pooled tiles for a category, a given list of scenarios or the current
 * recommendations, and folds that container away. SetCategory and SetScenarios follow the same
 * path: stop watching the old scenarios, clear the container, then add tiles through AddTiles.
 * Progress events come back through ScenarioUpdated, which either recomputes the star share for
 * the bar or, in a recommended section, asks QuizMaster for a new list. A full bar may fold the
 * section by itself, through the same SetCollapsed that the header toggle uses.
 */
#include "app/navigation/modules/ModulesPage.h"

#include "app/navigation/tiles/ModuleShortcutPool.h"
#include "app/navigation/tiles/ScenarioShortcut.h"
#include "app/shell/QuizMaster.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/WrappingLayout.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

// The four property names repeat those given to the observables in the header, so a rename has to
// reach both places.
void ModulesPage::Describe(TypeBuilder<ModulesPage>& type) {
    type.Base<ObservableBehaviour>()
        .Field("modulesContainer", &ModulesPage::modulesContainer)
        .Field("progressContainer", &ModulesPage::progressContainer)
        .Field("progressBar", &ModulesPage::progressBar)
        .Field("isRecommendedModules", &ModulesPage::isRecommendedModules)
        .Property("CategoryName", &ModulesPage::CategoryName)
        .Property("CategoryDescription", &ModulesPage::CategoryDescription)
        .Property("IsComplete", &ModulesPage::IsComplete)
        .Property("Progress", &ModulesPage::Progress)
        .Method("OnToggleCollapse", &ModulesPage::OnToggleCollapse);
}

void ModulesPage::OnCreated() {
    ScenarioData::ScenariosUpdated().AddListener({this, &ModulesPage::OnScenariosUpdated});
    App::State::Events::OnLanguageChanged().Subscribe({this, &ModulesPage::OnLanguageChanged});
    if (isRecommendedModules) {
        // The title is a looked-up text, so it is set only once the texts are ready.
        Execute::OnCondition(&Texts::IsReady, {this, [this] { categoryName.Set(Texts::Get("recommended_modules")); }});
    }
}

void ModulesPage::OnDestroyed() {
    ScenarioData::ScenariosUpdated().RemoveListener({this, &ModulesPage::OnScenariosUpdated});
    App::State::Events::OnLanguageChanged().RemoveListener({this, &ModulesPage::OnLanguageChanged});
    // A category takes precedence over a plain list, as it does in ScenarioUpdated.
    Unwatch(category ? category->Scenarios : scenarios);
    ReturnShortcuts();
}

void ModulesPage::ReturnShortcuts() {
    // The pool may already be gone when the section is destroyed; the references are then simply
    // dropped.
    if (ModuleShortcutPool::Exists()) {
        for (const Ref<ScenarioShortcut>& tile : allShortcuts) ModuleShortcutPool::Instance().Recycle(tile);
    }
    allShortcuts.clear();
}

LayoutElement& ModulesPage::AnimateModulesElement() {
    // Found or added on first use and kept, so later height changes reach the same element.
    if (!animateModulesElement) animateModulesElement = modulesContainer->Object().GetOrAddComponent<LayoutElement>();
    return *animateModulesElement;
}

// Needs a category that is not null, since its names and scenarios are read at once. The old
// category has to be unwatched before it is replaced, while its scenario list is still at hand.
void ModulesPage::SetCategory(std::shared_ptr<ScenarioCategory> newCategory, bool allowCollapse) {
    allowAutoCollapse = allowCollapse;
    if (!isRecommendedModules && category) Unwatch(category->Scenarios);
    category = std::move(newCategory);
    ShowNames();
    RemoveExisting();
    AddTiles(category->Scenarios);
    if (isRecommendedModules) return;
    // The bar is as wide as its container only once that has been laid out.
    Execute::OnCondition({this, [this] { return !progressContainer || progressContainer->Size().x > 0; }},
                         {this, [this] {
                              // Without a progress container the wait ends at once and no bar is
                              // updated.
                              if (progressContainer) ScenarioUpdated();
                          }});
}

void ModulesPage::SetScenarios(std::vector<std::shared_ptr<Scenario>> newScenarios) {
    if (!isRecommendedModules) Unwatch(scenarios);
    scenarios = std::move(newScenarios);
    RemoveExisting();
    AddTiles(scenarios);
    // A recommended section must not call this here: ScenarioUpdated would go to
    // UpdateRecommended, which calls SetScenarios again, without end.
    if (!isRecommendedModules) ScenarioUpdated();
}

void ModulesPage::AddTiles(const std::vector<std::shared_ptr<Scenario>>& shown) {
    for (const std::shared_ptr<Scenario>& scenario : shown) {
        if (!scenario) continue;
        const Ref<ScenarioShortcut> tile = ModuleShortcutPool::Instance().Get(*modulesContainer);
        tile->Object().SetActive(true);
        allShortcuts.push_back(tile);
        tile->SetScenario(scenario);
        // Recommended sections do not listen per tile, because OnScenariosUpdated has them listen
        // to the whole catalogue.
        if (!isRecommendedModules) scenario->PlayerDataUpdated.AddListener({this, &ModulesPage::ScenarioUpdated});
    }
}

void ModulesPage::Unwatch(const std::vector<std::shared_ptr<Scenario>>& watched) {
    for (const std::shared_ptr<Scenario>& scenario : watched) {
        if (scenario) scenario->PlayerDataUpdated.RemoveListener({this, &ModulesPage::ScenarioUpdated});
    }
}

// Each scenario counts for five stars. Four scenarios with 13 stars between them give 13 / (5 * 4)
// = 0.65.
void ModulesPage::ScenarioUpdated() {
    if (isRecommendedModules) return UpdateRecommended();
    const std::vector<std::shared_ptr<Scenario>>& shown = category ? category->Scenarios : scenarios;
    // A section without scenarios has nothing left to earn.
    if (shown.empty()) return UpdateProgress(0);
    int stars = 0;
    for (const std::shared_ptr<Scenario>& scenario : shown) stars += scenario->PlayerData.GetNumStars();
    UpdateProgress(static_cast<float>(stars) / (5.0f * static_cast<float>(shown.size())));
}

void ModulesPage::UpdateRecommended() {
    if (!QuizMaster::Exists()) return;
    // When no recommendation comes back, the tiles already shown stay.
    if (auto recommended = QuizMaster::Instance().GetRecommendedModules()) SetScenarios(std::move(*recommended));
}

void ModulesPage::UpdateProgress(float progress) {
    // Set before the checks below, so the bound value is right even in a section without a bar.
    shownProgress.Set(progress);
    if (!progressContainer || !progressBar) return;
    // With a container 200 wide, a progress of 0.65 gives a bar of 130; the cap keeps the bar
    // inside its container.
    progressBar->SetSize(Axis::Horizontal, progressContainer->Size().x * std::min(progress, 1.0f));
    if (progress >= 1 && allowAutoCollapse) SetCollapsed(true, true);
}

void ModulesPage::SetCollapsed(bool coll, bool snap) {
    // Asking for the present state does nothing, so repeated progress updates at full stars do not
    // start the fold again.
    if (collapsed == coll) return;
    collapsed = coll;
    const Ref<GridLayout> grid = modulesContainer->GetComponent<GridLayout>();
    if (coll) {
        // The current height is pinned as the minimum before the grid is switched off, so the
        // container has a height to shrink from. It is also kept in lastMinHeight as the target
        // for unfolding: a container 240 high goes from 240 to 0, and later from 0 back to 240.
        SetAnimatedHeight(modulesContainer->Size().y);
        if (grid) grid->SetEnabled(false);
        lastMinHeight = modulesContainer->Size().y;
        SetAnimatedHeight(lastMinHeight);
    } else {
        // Folded switched the container off, so it has to be active again before its height can be
        // seen growing.
        modulesContainer->Object().SetActive(true);
    }
    // Stops a fold still under way, so that two tweens do not drive the same height. The new one
    // starts from the height reached, which AnimatedHeight reads back.
    folding.Kill();
    folding = Tweens::To(this, &ModulesPage::AnimatedHeight, &ModulesPage::SetAnimatedHeight, coll ? 0 : lastMinHeight,
                         snap ? 0 : FoldSeconds)
                  .OnComplete({this, &ModulesPage::Folded});
}

void ModulesPage::Folded() {
    // The flag tells which way the finished tween went. The tiles are hidden only after shrinking,
    // and the grid comes back only after growing.
    if (collapsed) {
        modulesContainer->Object().SetActive(false);
    } else if (const Ref<GridLayout> grid = modulesContainer->GetComponent<GridLayout>()) {
        grid->SetEnabled(true);
        // Unfolded, the tiles ask for their own height again.
        AnimateModulesElement().SetMinHeight(std::nullopt);
    }
}

float ModulesPage::AnimatedHeight() const {
    return animateModulesElement ? animateModulesElement->MinHeight().value_or(0) : 0;
}

void ModulesPage::SetAnimatedHeight(float value) {
    AnimateModulesElement().SetMinHeight(value);
}

void ModulesPage::OnToggleCollapse() {
    SetCollapsed(!collapsed, false);
}

void ModulesPage::OnLanguageChanged(const std::string&) {
    Execute::Delayed(RenameDelaySeconds, {this, [this] {
                                              // Checked when the delay is over, because a section
                                              // given a plain list has no category to name.
                                              if (category) ShowNames();
                                          }});
}

// Copies the current texts into the observables, which is why a language change has to call it
// again. The category must be set.
void ModulesPage::ShowNames() {
    categoryName.Set(category->Name.Value());
    categoryDescription.Set(category->Description.Value());
}

void ModulesPage::OnScenariosUpdated() {
    if (!isRecommendedModules) return;
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue) return;
    // Progress in any scenario can change what is recommended, so the whole catalogue is watched
    // and not just the scenarios on show.
    for (const std::shared_ptr<Scenario>& scenario : catalogue->Scenarios) {
        scenario->PlayerDataUpdated.AddListener({this, &ModulesPage::ScenarioUpdated});
    }
    UpdateRecommended();
}

void ModulesPage::RemoveExisting() {
    // The section's own tiles go back to the pool for the next list; anything else in the container goes.
    ReturnShortcuts();
    for (const Ref<SceneObject>& child : modulesContainer->Object().Children()) {
        if (child) child->Destroy();
    }
}

}  // namespace Praxim
