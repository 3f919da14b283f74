#include "framework/backend/login/Onboarding.h"

#include <memory>

#include "engine/core/Strings.h"
#include "framework/events/bus/ReplyRequest.h"

namespace Praxim::Onboarding {
namespace {

Promise RunFrom(std::shared_ptr<const std::vector<std::string>> steps, size_t index) {
    if (index == steps->size()) {
        EventBus::Publish(std::make_shared<CompletedEventMessage>());
        return Promise::Resolved();
    }
    return DoOnboardingStep((*steps)[index]).Then(Detached([steps, index](const StepCompletion&) {
        return RunFrom(steps, index + 1);
    }));
}

}  // namespace

Promise DoSteps(std::vector<std::string> steps) {
    return RunFrom(std::make_shared<const std::vector<std::string>>(std::move(steps)), 0);
}

PromiseOf<StepCompletion> DoOnboardingStep(const std::string& step) {
    return EventBus::RequestReply<Step, StepCompletion>(Step{step})
        .Catch<MissingReplyRequestHandlerException>(
            Detached([step](const MissingReplyRequestHandlerException& missing) {
                if (IsCritical(step)) throw missing;
                return StepCompletion{step};
            }));
}

bool IsCritical(const std::string& step) {
    // As the backend names them: a step whose name holds "privacy" after its first letter, such as "user_privacy".
    const auto found = Strings::ToLowerAscii(step).find("privacy");
    return found != std::string::npos && found > 0;
}

}  // namespace Praxim::Onboarding
