/*
 * Binds the scenario and category types to the names they are read by, and works on what was read:
 * recording plays, finding what blocks a scenario and walking the category tree. Progress sits in
 * each scenario's `PlayerData`, and a finished play changes it and then raises an event. The
 * search for blockers needs the current catalogue to turn ids into objects, whereas the walks over
 * a category use its resolved `Scenarios` and find nothing before these are filled.
 */
#include "framework/minigames/scenarios/Scenario.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/minigames/scenarios/ScenarioData.h"

namespace Praxim {

// The token is bound as a property, so that reading it goes through the setter and trims it.
// `IsLocked` has a getter alone. Each kind of step has its own element name, which picks the class
// to create: a `VideoStep` element becomes a `ScenarioStepVideo`.
void Scenario::Describe(TypeBuilder<Scenario>& type) {
    type.Field("ResourceId", &Scenario::ResourceId)
        .Field("Id", &Scenario::Id)
        .Field("IsNew", &Scenario::IsNew)
        .Field("Name", &Scenario::Name)
        .Field("Description", &Scenario::Description)
        .Field("Dependencies", &Scenario::Dependencies)
        .Field("Feedbacks", &Scenario::Feedbacks)
        .Field("CanPlayWithHelp", &Scenario::CanPlayWithHelp)
        .Field("DialogAffectsPercentage", &Scenario::DialogAffectsPercentage)
        .Field("HasAccess", &Scenario::HasAccess)
        .Field("Image", &Scenario::Image)
        .Field("Tag", &Scenario::Tag)
        .Field("X", &Scenario::X)
        .Field("Y", &Scenario::Y)
        .Field("SupportsBattle", &Scenario::SupportsBattle)
        .Property("ScenarioToken", &Scenario::ScenarioToken, &Scenario::SetScenarioToken)
        .Field("StartLocation", &Scenario::StartLocation)
        .Field("OverrideStarsToCertify", &Scenario::OverrideStarsToCertify)
        .Field("HasNoHelpBonus", &Scenario::HasNoHelpBonus)
        .Field("HasPerfectDialogBonus", &Scenario::HasPerfectDialogBonus)
        .Field("HasAllCorrectBonus", &Scenario::HasAllCorrectBonus)
        .Field("HasQuickBonus", &Scenario::HasQuickBonus)
        .Field("DisableScoring", &Scenario::DisableScoring)
        .Field("DisableTimeBonus", &Scenario::DisableTimeBonus)
        .Field("DisableComboBonus", &Scenario::DisableComboBonus)
        .Field("Steps", &Scenario::Steps, Xml::Item<ScenarioStepDialog>("DialogStep"),
               Xml::Item<ScenarioStepApplication>("ApplicationStep"), Xml::Item<ScenarioStepVideo>("VideoStep"),
               Xml::Item<ScenarioStepMultipleChoice>("MultipleChoiceStep"),
               Xml::Item<ScenarioStepMultipleChoiceBasket>("MultipleChoiceBasketStep"),
               Xml::Item<ScenarioStepMinigameContainer>("MinigameContainerStep"))
        .Property("IsLocked", &Scenario::IsLocked);
}

// Tokens are compared as exact text when scorecards are matched to scenarios, so a space left at
// either end would keep a scenario from its card.
void Scenario::SetScenarioToken(std::string token) {
    scenarioToken = Strings::Trim(token);
}

// Bests only rise, totals add up. With a high score of 500, a play of 7 right, 3 wrong and score
// 400 leaves the 500, and adds 7 to the correct answers, 10 to all answers and 400 to the total
// score. The event comes last, so that listeners see every field updated.
void Scenario::UpdatePlayerData(int correct, int incorrect, int score, int correctPercentage) {
    PlayerData.Highscore = std::max(PlayerData.Highscore, score);
    PlayerData.TotalCorrectAnswers += correct;
    PlayerData.TotalAnswers += correct + incorrect;
    ++PlayerData.Tries;
    PlayerData.TotalScore += score;
    PlayerData.MaxPercentCorrect = std::max(PlayerData.MaxPercentCorrect, correctPercentage);
    PlayerDataUpdated.Invoke();
}

void Scenario::ResetPlayerData() {
    // Saved first, because the assignment below replaces the whole object.
    const int placement = PlayerData.CurrentPlacement;
    PlayerData = ScenarioPlayerData();
    PlayerData.CurrentPlacement = placement;
}

// Goes through all the alternatives, so the unmet dependencies of one are returned even when
// another is met. Without a catalogue the result is empty, and an id that the catalogue does not
// know adds nothing.
std::vector<std::shared_ptr<Scenario>> Scenario::GetLockedDependencies() const {
    std::vector<std::shared_ptr<Scenario>> blockers;
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    if (!data) return blockers;
    // A scenario can be named by itself and again through its category; the search by pointer
    // keeps it from being listed twice.
    const auto add = [&](const std::shared_ptr<Scenario>& scenario, DependencyType type) {
        if (!ScenarioPlayerData::CheckScenarioDependency(*scenario, type) &&
            std::ranges::find(blockers, scenario) == blockers.end()) {
            blockers.push_back(scenario);
        }
    };
    for (const ScenarioDependencyContainer& container : Dependencies) {
        for (const ScenarioDependency& dependency : container.Dependencies) {
            // An empty category id means that the dependency names one scenario. Otherwise each
            // scenario in the category and below it is checked, with the same dependency type.
            if (dependency.CategoryId.empty()) {
                if (auto scenario = data->GetScenarioByResourceId(dependency.ScenarioId))
                    add(scenario, dependency.DependencyType);
            } else if (auto category = data->GetCategory(dependency.CategoryId)) {
                for (const auto& scenario : category->GetAllScenarios()) add(scenario, dependency.DependencyType);
            }
        }
    }
    return blockers;
}

// `Scenarios` is left out on purpose of the reading: the document gives only `ScenarioIds`, and
// `ScenarioData::Resolve` turns them into objects.
void ScenarioCategory::Describe(TypeBuilder<ScenarioCategory>& type) {
    type.Field("ResourceId", &ScenarioCategory::ResourceId)
        .Field("Id", &ScenarioCategory::Id)
        .Field("Name", &ScenarioCategory::Name)
        .Field("Description", &ScenarioCategory::Description)
        .Field("CanScrollHorizontally", &ScenarioCategory::CanScrollHorizontally)
        .Field("CanScrollVertically", &ScenarioCategory::CanScrollVertically)
        .Field("SubCategories", &ScenarioCategory::SubCategories)
        .Field("ScenarioIds", &ScenarioCategory::ScenarioIds)
        .Field("Image", &ScenarioCategory::Image)
        .Field("Background", &ScenarioCategory::Background)
        .Field("X", &ScenarioCategory::X)
        .Field("Y", &ScenarioCategory::Y);
}

// A sub-category with scenarios 1 and 2 under a category with 3 gives 1, 2, 3. A scenario held by
// two of the categories appears twice.
std::vector<std::shared_ptr<Scenario>> ScenarioCategory::GetAllScenarios() const {
    std::vector<std::shared_ptr<Scenario>> all;
    for (const std::shared_ptr<ScenarioCategory>& category : SubCategories) {
        std::ranges::copy(category->GetAllScenarios(), std::back_inserter(all));
    }
    std::ranges::copy(Scenarios, std::back_inserter(all));
    return all;
}

// Leaves out the sub-categories, as `GetNumScenarios` does, so the two counts can be set against
// each other.
int ScenarioCategory::GetNumCertified() const {
    return static_cast<int>(
        std::ranges::count_if(Scenarios, [](const auto& s) { return s->PlayerData.IsCertified(); }));
}

// Sub-categories alone do not count: a branch with no scenario anywhere in it gives false, and is
// pruned on that ground when scenarios are removed.
bool ScenarioCategory::HasChildren() const {
    return !Scenarios.empty() || std::ranges::any_of(SubCategories, [](const auto& sub) { return sub->HasChildren(); });
}

}  // namespace Praxim
