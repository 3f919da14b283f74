#include "framework/minigames/awards/UnlockRequirements.h"

#include <algorithm>

#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/minigames/scenarios/ScenarioData.h"

namespace Praxim {

DependencyType RequirementTypeAsDependencyType(RequirementType requirementType) {
    switch (requirementType) {
        case RequirementType::Played: return DependencyType::Played;
        case RequirementType::Certified: return DependencyType::Certified;
        case RequirementType::Perfected: return DependencyType::Perfected;
    }
    throw ArgumentOutOfRangeException("requirementType");
}

void UnlockRequirement::Describe(TypeBuilder<UnlockRequirement>& type) {
    type.Base<ResourceData>().Field("RequirementType", &UnlockRequirement::RequirementType);
}

void ScenarioUnlockRequirement::Describe(TypeBuilder<ScenarioUnlockRequirement>& type) {
    type.Base<UnlockRequirement>().Field("ScenarioId", &ScenarioUnlockRequirement::ScenarioId);
}

bool ScenarioUnlockRequirement::IsMet() const {
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    const std::shared_ptr<Scenario> scenario = data ? data->GetScenarioByResourceId(ScenarioId) : nullptr;
    if (!scenario) {
        Log::Write("Certificates", "Dependency on a scenario which is null: " + ScenarioId, LogKind::Error);
        return true;
    }
    return ScenarioPlayerData::CheckScenarioDependency(*scenario, RequirementTypeAsDependencyType(RequirementType));
}

void ScenarioCategoryUnlockRequirement::Describe(TypeBuilder<ScenarioCategoryUnlockRequirement>& type) {
    type.Base<UnlockRequirement>().Field("ScenarioCategoryId", &ScenarioCategoryUnlockRequirement::ScenarioCategoryId);
}

bool ScenarioCategoryUnlockRequirement::IsMet() const {
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    // The whole tree: a category that the shown tree leaves out has not been done.
    const std::shared_ptr<ScenarioCategory> category = data ? data->GetOriginalCategory(ScenarioCategoryId) : nullptr;
    if (!category) {
        Log::Write("Certificates", "Dependency on a category which is null: " + ScenarioCategoryId, LogKind::Error);
        return true;
    }
    const DependencyType type = RequirementTypeAsDependencyType(RequirementType);
    return std::ranges::all_of(category->Scenarios, [type](const std::shared_ptr<Scenario>& scenario) {
        return ScenarioPlayerData::CheckScenarioDependency(*scenario, type);
    });
}

void UnlockRequirementContainer::Describe(TypeBuilder<UnlockRequirementContainer>& type) {
    type.Base<ResourceData>().Field("Requirements", &UnlockRequirementContainer::Requirements,
                                    Xml::Kinds<ScenarioUnlockRequirement, ScenarioCategoryUnlockRequirement>());
}

bool UnlockRequirementContainer::RequirementsAreMet() const {
    return std::ranges::all_of(Requirements,
                               [](const auto& requirement) { return requirement && requirement->IsMet(); });
}

bool AnyRequirementsAreMet(const std::vector<UnlockRequirementContainer>& containers) {
    return std::ranges::any_of(containers, &UnlockRequirementContainer::RequirementsAreMet);
}

}  // namespace Praxim
