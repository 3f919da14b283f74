/*
 * Looks through a scenario's steps for the first one that names a minigame container, then
 * resolves its id in the container registry, either directly or as a promise.
 */
#include "app/navigation/scenarios/ScenarioExtensions.h"

#include "engine/core/Exceptions.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim::ScenarioExtensions {

namespace {

// The pointer belongs to the scenario's step list and is valid only as long as that step is.
const ScenarioStepMinigameContainer* ContainerStep(const Scenario& scenario) {
    for (const auto& step : scenario.Steps) {
        if (const auto* container = dynamic_cast<const ScenarioStepMinigameContainer*>(step.get())) return container;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<MinigameContainer> GetContainer(const Scenario& scenario) {
    const ScenarioStepMinigameContainer* step = ContainerStep(scenario);
    return step ? Minigame::Containers::GetById(step->ContainerId) : nullptr;
}

PromiseOf<std::shared_ptr<MinigameContainer>> GetContainerPromise(const Scenario& scenario) {
    const ScenarioStepMinigameContainer* step = ContainerStep(scenario);
    // Callers get a rejected promise here, not a null container, so one error path serves both
    // this case and a failed load.
    if (!step) {
        return PromiseOf<std::shared_ptr<MinigameContainer>>::Rejected(
            Error(Exception("No container connected to that scenario")));
    }
    return Minigame::Containers::GetMinigameContainer(step->ContainerId);
}

}  // namespace Praxim::ScenarioExtensions
