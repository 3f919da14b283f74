/*
 * Registers the fields of the dependency, feedback, settings and step types with the reflection
 * layer, each under the name of its C++ member. The step kinds first name `ScenarioStep` as their
 * base and then add their own fields. Nothing is checked or converted here, so a field absent from
 * a `Describe` is unknown to whatever works from these descriptions.
 */
#include "framework/minigames/scenarios/ScenarioSteps.h"

namespace Praxim {

void ScenarioDependency::Describe(TypeBuilder<ScenarioDependency>& type) {
    type.Field("ScenarioId", &ScenarioDependency::ScenarioId)
        .Field("CategoryId", &ScenarioDependency::CategoryId)
        .Field("DependencyType", &ScenarioDependency::DependencyType);
}

// The nested entries are described by `ScenarioDependency` itself; only the list is named here.
void ScenarioDependencyContainer::Describe(TypeBuilder<ScenarioDependencyContainer>& type) {
    type.Field("Dependencies", &ScenarioDependencyContainer::Dependencies);
}

void ScenarioFeedback::Describe(TypeBuilder<ScenarioFeedback>& type) {
    type.Field("MinStars", &ScenarioFeedback::MinStars)
        .Field("MaxStars", &ScenarioFeedback::MaxStars)
        .Field("Feedback", &ScenarioFeedback::Feedback)
        .Field("NextScenarioId", &ScenarioFeedback::NextScenarioId);
}

// `ScenarioPlayerData::IsCertified` falls back on this number when a scenario has no override
// above 0.
void ScenarioConfig::Describe(TypeBuilder<ScenarioConfig>& type) {
    type.Field("NumStarsToCertify", &ScenarioConfig::NumStarsToCertify);
}

// Registers no fields: `OnCompleted` is a runtime event and stays out of the description.
void ScenarioStep::Describe(TypeBuilder<ScenarioStep>&) {}

void ScenarioStepDialog::Describe(TypeBuilder<ScenarioStepDialog>& type) {
    type.Base<ScenarioStep>().Field("DialogId", &ScenarioStepDialog::DialogId);
}

void ScenarioStepApplication::Describe(TypeBuilder<ScenarioStepApplication>& type) {
    type.Base<ScenarioStep>()
        .Field("SystemResourceId", &ScenarioStepApplication::SystemResourceId)
        .Field("ProcessResourceId", &ScenarioStepApplication::ProcessResourceId);
}

void ScenarioStepVideo::Describe(TypeBuilder<ScenarioStepVideo>& type) {
    type.Base<ScenarioStep>().Field("VideoName", &ScenarioStepVideo::VideoName);
}

void ScenarioStepMultipleChoice::Describe(TypeBuilder<ScenarioStepMultipleChoice>& type) {
    type.Base<ScenarioStep>().Field("ResourceId", &ScenarioStepMultipleChoice::ResourceId);
}

void ScenarioStepMultipleChoiceBasket::Describe(TypeBuilder<ScenarioStepMultipleChoiceBasket>& type) {
    type.Base<ScenarioStep>().Field("ResourceId", &ScenarioStepMultipleChoiceBasket::ResourceId);
}

// `ResourceId` and `ContainerId` are separate keys; the questions are found through `ContainerId`.
void ScenarioStepMinigameContainer::Describe(TypeBuilder<ScenarioStepMinigameContainer>& type) {
    type.Base<ScenarioStep>()
        .Field("ResourceId", &ScenarioStepMinigameContainer::ResourceId)
        .Field("ContainerId", &ScenarioStepMinigameContainer::ContainerId);
}

}  // namespace Praxim
