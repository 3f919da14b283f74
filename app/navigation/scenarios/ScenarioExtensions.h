#pragma once

#include <memory>

#include "engine/core/Promise.h"

namespace Praxim {

class MinigameContainer;
class Scenario;

/// Finds the container that holds a scenario's questions: that of its first minigame container step.
namespace ScenarioExtensions {

/// None without such a step, or when the container is missing or broken.
std::shared_ptr<MinigameContainer> GetContainer(const Scenario& scenario);
/// Rejected with "No container connected to that scenario" without such a step, else as the registry rejects it.
PromiseOf<std::shared_ptr<MinigameContainer>> GetContainerPromise(const Scenario& scenario);

}  // namespace ScenarioExtensions

}  // namespace Praxim
