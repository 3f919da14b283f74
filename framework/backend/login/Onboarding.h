#pragma once

#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

/// The steps that a user still owes after signing in, each answered by the step handler panel of the scene that
/// takes its name.
namespace Onboarding {

struct Step {
    std::string Name;
};

struct StepCompletion {
    std::string Name;
};

/// Published once every step of a run is done.
class CompletedEventMessage final : public EventBus::EventMessage {};

/// One step after another; a failed step ends the run, and the later ones do not start.
Promise DoSteps(std::vector<std::string> steps);
PromiseOf<StepCompletion> DoOnboardingStep(const std::string& step);
/// A critical step fails the run when no panel takes it; any other is skipped.
bool IsCritical(const std::string& step);

}  // namespace Onboarding
}  // namespace Praxim
