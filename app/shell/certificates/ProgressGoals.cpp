/*
 * Looks up a scenario or category in the catalogue and puts its name into a translated sentence. A
 * scenario id takes precedence: when one is given, the category is not tried, even if the scenario
 * is unknown.
 */
#include "app/shell/certificates/ProgressGoals.h"

#include "engine/core/Strings.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/texts/Texts.h"

namespace Praxim::ProgressGoals {

std::string Describe(std::string_view token, std::string_view scenarioId, std::string_view categoryId) {
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue) return {};
    std::string name;
    if (!scenarioId.empty()) {
        if (const auto found = catalogue->GetScenarioByResourceId(scenarioId)) name = found->GetName();
    } else if (const auto found = catalogue->GetCategory(categoryId)) {
        name = found->Name.Value();
    }
    // An unknown name gives an empty string, not a sentence with a gap.
    return name.empty() ? name : Strings::Replace(Texts::Get(std::string(token)), "{0}", name);
}

}  // namespace Praxim::ProgressGoals
