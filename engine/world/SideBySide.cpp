/*
 * Spreads a list of jobs over kept threads and the caller. `Run` sets up a round under the mutex
 * and wakes the helpers; all of them take jobs by index in `Work` until none are left, and the
 * last to finish wakes `Run`.
 */
#include "engine/world/SideBySide.h"

namespace Praxim {

SideBySide::SideBySide(size_t helpers) : helpers(helpers) {}

void SideBySide::Run(std::span<const std::function<void()>> jobs) {
    if (jobs.size() < 2 || helpers == 0) {
        for (const std::function<void()>& job : jobs) job();
        return;
    }
    {
        std::scoped_lock lock(mutex);
        if (threads.empty()) {
            for (size_t helper = 0; helper < helpers; ++helper) {
                threads.emplace_back([this](std::stop_token stop) { Help(stop); });
            }
        }
        round = jobs;
        next = 0;
        // Counts the caller too: with three helpers it starts at 4.
        working = threads.size() + 1;
        failure = nullptr;
        ++rounds;
    }
    wake.notify_all();
    Work();
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return working == 0; });
    round = {};
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void SideBySide::Help(std::stop_token stop) {
    // Rounds count from 1, so a new thread joins the first one even if the notification came
    // before it waited.
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [&] { return rounds != seen; })) return;
            seen = rounds;
        }
        Work();
    }
}

void SideBySide::Work() {
    for (;;) {
        const std::function<void()>* job = nullptr;
        {
            std::scoped_lock lock(mutex);
            if (next < round.size()) job = &round[next++];
        }
        if (!job) break;
        try {
            (*job)();
        } catch (...) {
            std::scoped_lock lock(mutex);
            // Later failures are dropped, and the remaining jobs still run.
            if (!failure) failure = std::current_exception();
        }
    }
    std::scoped_lock lock(mutex);
    if (--working == 0) finished.notify_one();
}

}  // namespace Praxim
