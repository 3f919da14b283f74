#include "framework/foundation/execution/PromiseTimers.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/Time.h"

namespace Praxim {

std::shared_ptr<PromiseTimer> PromiseTimers::Create() {
    const auto timer = std::make_shared<PromiseTimer>();
    Add(timer);
    return timer;
}

void PromiseTimers::Add(const std::shared_ptr<PromiseTimer>& timer) {
    auto& timers = Instance().promiseTimers;
    if (timer && std::ranges::count(timers, timer) == 0) timers.push_back(timer);
}

void PromiseTimers::Remove(const std::shared_ptr<PromiseTimer>& timer) {
    if (Exists()) std::erase(Instance().promiseTimers, timer);
}

void PromiseTimers::OnUpdate() {
    const auto snapshot = promiseTimers;
    for (const auto& timer : snapshot | std::views::reverse) timer->Update(Time::DeltaTime());
}

}  // namespace Praxim
