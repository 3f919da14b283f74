#include "framework/foundation/execution/ConditionalExecution.h"

#include <utility>

#include "engine/scene/Time.h"

namespace Praxim {

ConditionalAction::ConditionalAction(Condition conditionChecker, Action action, Action whileWaiting)
    : ConditionalExecutionBase(std::move(action)),
      conditionChecker(std::move(conditionChecker)),
      whileWaiting(std::move(whileWaiting)) {
    ThrowIfNull(this->conditionChecker, "conditionChecker");
}

bool ConditionalAction::IsConditionTrue() {
    if (conditionChecker()) return true;
    whileWaiting();
    return false;
}

bool ConditionalAction::HasLostOwner() const {
    return ConditionalExecutionBase::HasLostOwner() || IsOrphaned(conditionChecker) || IsOrphaned(whileWaiting);
}

double Detail::ExecutionClock(bool ignoreTimeScale) {
    return ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
}

}  // namespace Praxim
