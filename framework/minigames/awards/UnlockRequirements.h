#pragma once

#include <memory>
#include <vector>

#include "framework/minigames/scenarios/ScenarioSteps.h"
#include "framework/services/data/ResourceData.h"

namespace Praxim {

enum class RequirementType { Played, Certified, Perfected };

/// Throws `ArgumentOutOfRangeException` for a value that names no kind.
DependencyType RequirementTypeAsDependencyType(RequirementType requirementType);

/// One condition on the learner's progress, by the catalogue's rules.
struct UnlockRequirement : ResourceData {
    static void Describe(TypeBuilder<UnlockRequirement>& type);

    virtual bool IsMet() const = 0;

    Praxim::RequirementType RequirementType = RequirementType::Played;
};

/// On one scenario. One that the catalogue does not know is logged and counts as met.
struct ScenarioUnlockRequirement final : UnlockRequirement {
    static void Describe(TypeBuilder<ScenarioUnlockRequirement>& type);
    bool IsMet() const override;

    /// A scenario's `ResourceId`.
    std::string ScenarioId;
};

/// On every scenario of a category of the whole tree, not those of its sub-categories. One that the catalogue does
/// not know is logged and counts as met.
struct ScenarioCategoryUnlockRequirement final : UnlockRequirement {
    static void Describe(TypeBuilder<ScenarioCategoryUnlockRequirement>& type);
    bool IsMet() const override;

    /// A category's `ResourceId`.
    std::string ScenarioCategoryId;
};

/// Requirements that must all be met. A certificate's or survey's containers are alternatives.
struct UnlockRequirementContainer : ResourceData {
    static void Describe(TypeBuilder<UnlockRequirementContainer>& type);

    /// An empty container is met.
    bool RequirementsAreMet() const;

    std::vector<std::shared_ptr<UnlockRequirement>> Requirements;
};

/// Whether one of the containers is met.
bool AnyRequirementsAreMet(const std::vector<UnlockRequirementContainer>& containers);

}  // namespace Praxim
