#pragma once

#include <memory>

#include "engine/core/Delegate.h"

namespace Praxim {

using Condition = Delegate<bool()>;

/// The caller's side of something scheduled with `Execute`. Letting go of it cancels nothing.
class IDeferredExecution {
public:
    virtual ~IDeferredExecution() = default;

    /// Runs the action now, if it is still pending.
    virtual void ForceExecute() = 0;
    /// True from the moment the action starts, unless it throws.
    virtual bool HasExecuted() const = 0;
    /// Also true when the action threw, or its owner is gone.
    virtual bool IsCancelled() const = 0;
    /// Does nothing unless the action is still pending.
    virtual void Cancel() = 0;
};

using ExecutionHandle = std::shared_ptr<IDeferredExecution>;

}  // namespace Praxim
