/*
 * Fills the drawer of the category map and keeps its numbers current. Setting a category on the
 * overlay computes its totals, replaces the old rows with one for each non-null sub-category and
 * scenario, and sizes the drawer to fit them. Each row listens to the scenarios it covers; when
 * one reports new player data, the row recalculates itself and then raises its own event, on which
 * the overlay recalculates too. The overlay's totals come from its category directly, not from
 * adding up the rows.
 */
#include "app/navigation/map/CategoryMapOverlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/navigation/scenarios/Progress.h"
#include "app/navigation/util/Util.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {

void CategoryMapOverlayRow::Describe(TypeBuilder<CategoryMapOverlayRow>& type) {
    // Each property is registered under the same name that its observable is constructed with in
    // the header, so a rename has to change both.
    type.Base<ObservableBehaviour>()
        .Property("Score", &CategoryMapOverlayRow::Score)
        .Property("TopScore", &CategoryMapOverlayRow::TopScore)
        .Property("CategoryName", &CategoryMapOverlayRow::CategoryName)
        .Property("NumStars", &CategoryMapOverlayRow::NumStars)
        .Property("IsCertified", &CategoryMapOverlayRow::IsCertified);
}

void CategoryMapOverlayRow::SetCategory(std::shared_ptr<ScenarioCategory> value) {
    category = std::move(value);
    // A row stands for either a category or a scenario. Clearing the other one keeps
    // `UpdatePlayerData`, which tests the category first, on the right branch when a row is
    // reused.
    scenario = nullptr;
    categoryName.Set(category->Name.Value());
    Follow(category->GetAllScenarios());
    UpdatePlayerData();
}

void CategoryMapOverlayRow::SetScenario(std::shared_ptr<Praxim::Scenario> value) {
    scenario = std::move(value);
    category = nullptr;
    categoryName.Set(scenario->GetName());
    Follow({scenario});
    UpdatePlayerData();
}

void CategoryMapOverlayRow::Follow(std::vector<std::shared_ptr<Praxim::Scenario>> scenarios) {
    // The old listeners go before `followed` is overwritten, since that list is the sole record of
    // where the row is registered. Null scenarios are then dropped, so both loops can dereference
    // without a check.
    for (const auto& earlier : followed) {
        earlier->PlayerDataUpdated.RemoveListener({this, &CategoryMapOverlayRow::OnPlayerDataUpdated});
    }
    std::erase(scenarios, nullptr);
    followed = std::move(scenarios);
    for (const auto& now : followed) {
        now->PlayerDataUpdated.AddListener({this, &CategoryMapOverlayRow::OnPlayerDataUpdated});
    }
}

void CategoryMapOverlayRow::OnDestroyed() {
    // An empty list removes the listeners and adds none, so that no scenario goes on calling a
    // destroyed row.
    Follow({});
}

void CategoryMapOverlayRow::UpdatePlayerData() {
    if (category) {
        const CategoryProgress progress = CategoryProgress::Of(*category);
        score.Set(progress.Score);
        // The text gives earned and possible stars, so 7 of 20 reads "7/20". A category row counts
        // as certified once every scenario in it is.
        numStars.Set(fmt::format("{}/{}", progress.Stars, progress.MaxStars()));
        isCertified.Set(progress.Certified == progress.Scenarios);
    } else if (scenario) {
        const ScenarioPlayerData& data = scenario->PlayerData;
        score.Set(data.Highscore);
        numStars.Set(fmt::format("{}/5", data.GetNumStars()));
        isCertified.Set(data.IsCertified());
    }
}

void CategoryMapOverlayRow::OnPlayerDataUpdated() {
    UpdatePlayerData();
    // Raised last, so that a listener reading this row finds the new values.
    playerDataUpdated.Invoke();
}

void CategoryMapOverlay::Describe(TypeBuilder<CategoryMapOverlay>& type) {
    type.Base<ObservableBehaviour>()
        .Field("minHeight", &CategoryMapOverlay::minHeight)
        .Field("rowHeight", &CategoryMapOverlay::rowHeight)
        .Field("rowTemplate", &CategoryMapOverlay::rowTemplate)
        .Field("contentDrawer", &CategoryMapOverlay::contentDrawer)
        .Field("categoriesParent", &CategoryMapOverlay::categoriesParent)
        .Field("contentPanel", &CategoryMapOverlay::contentPanel)
        .Field("backgroundPanel", &CategoryMapOverlay::backgroundPanel)
        .Field("categoryScrollRect", &CategoryMapOverlay::categoryScrollRect)
        .Field("botPadding", &CategoryMapOverlay::botPadding)
        .Property("IsExpanded", &CategoryMapOverlay::IsExpanded)
        .Property("NumCertified", &CategoryMapOverlay::NumCertified)
        .Property("NumStars", &CategoryMapOverlay::NumStars)
        .Property("TotalScore", &CategoryMapOverlay::TotalScore)
        .Method("Toggle", &CategoryMapOverlay::Toggle);
}

void CategoryMapOverlay::SetCategory(std::shared_ptr<ScenarioCategory> value) {
    category = std::move(value);
    UpdatePlayerData();
    float height = minHeight;
    TransfomExtensions::DestroyChildren(categoriesParent->Object());
    for (const auto& subCategory : category->SubCategories) {
        if (!subCategory) continue;
        AddRow()->SetCategory(subCategory);
        height += rowHeight;
    }
    for (const auto& scenario : category->Scenarios) {
        if (!scenario) continue;
        AddRow()->SetScenario(scenario);
        height += rowHeight;
    }
    // With the default fields, five rows ask for 480 + 5 * 70 = 830. Under a parent 1200 high the
    // room is 1200 - 400 = 800, so the drawer becomes 800 high and scrolling is switched on. The
    // room wins over `minHeight` when it is smaller, and raising it to at least 0 keeps the bounds
    // of the clamp in order.
    const float maxHeight = MaxHeight();
    contentDrawer->SetSize(Axis::Vertical, std::clamp(height, 0.0f, std::max(maxHeight, 0.0f)));
    if (categoryScrollRect) categoryScrollRect->SetEnabled(height > maxHeight);
}

Ref<CategoryMapOverlayRow> CategoryMapOverlay::AddRow() {
    const Ref<CategoryMapOverlayRow> row = Instantiate(rowTemplate, categoriesParent->Object());
    row->Object().SetActive(true);
    // Filling the row afterwards does not raise this event, because the row's setters call its
    // `UpdatePlayerData` directly. Building the list therefore doesn't recompute the totals once
    // per row.
    row->PlayerDataUpdated().AddListener({this, &CategoryMapOverlay::OnPlayerDataUpdated});
    return row;
}

void CategoryMapOverlay::UpdatePlayerData() {
    if (!category) return;
    const CategoryProgress progress = CategoryProgress::Of(*category);
    numStars.Set(fmt::format("{}/{}", progress.Stars, progress.MaxStars()));
    numCertified.Set(fmt::format("{}/{}", progress.Certified, progress.Scenarios));
    totalScore.Set(progress.Score);
}

void CategoryMapOverlay::Toggle() {
    // The old state is kept in a local because the observable is flipped before the panels are
    // moved to match it.
    const bool wasExpanded = _isExpanded;
    _isExpanded.Set(!wasExpanded);
    if (wasExpanded) {
        if (backgroundPanel) backgroundPanel->Hide();
        if (contentPanel) contentPanel->Hide();
    } else {
        if (backgroundPanel) backgroundPanel->Show();
        if (contentPanel) contentPanel->Show();
    }
}

float CategoryMapOverlay::MaxHeight() const {
    // Without a drawer or a parent the height counts as 0 and the result is negative, which
    // `SetCategory` allows for.
    const Ref<SceneObject> parent = contentDrawer ? contentDrawer->Object().Parent() : nullptr;
    return (parent ? parent->GetRectTransform().Size().y : 0) - botPadding;
}

}  // namespace Praxim
