#pragma once

#include <memory>
#include <vector>

#include "engine/core/PromiseTimer.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// Advances promise timers once a frame, in scaled time, and holds them until they are removed.
class PromiseTimers final : public Highlander<PromiseTimers> {
public:
    static std::shared_ptr<PromiseTimer> Create();
    /// Adding a timer twice, or none, does nothing.
    static void Add(const std::shared_ptr<PromiseTimer>& timer);
    static void Remove(const std::shared_ptr<PromiseTimer>& timer);

    bool IsTransient() const override { return false; }

private:
    void OnUpdate() override;

    std::vector<std::shared_ptr<PromiseTimer>> promiseTimers;
};

}  // namespace Praxim
