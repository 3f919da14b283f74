#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace Praxim {

/// A few threads kept for the jobs that a frame hands out and waits for, so that no frame pays for making threads.
/// They are started when the first jobs that can share come, and they sleep between rounds.
class SideBySide {
public:
    explicit SideBySide(size_t helpers);
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    /// Runs the jobs on the helpers and the calling thread, and returns once all have ended; what the first to fail
    /// threw is thrown again here.
    void Run(std::span<const std::function<void()>> jobs);

private:
    void Help(std::stop_token stop);
    void Work();

    const size_t helpers;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable finished;
    std::span<const std::function<void()>> round;
    size_t next = 0, working = 0;
    uint64_t rounds = 0;
    std::exception_ptr failure;
    /// Last, so that they stop before what they use goes.
    std::vector<std::jthread> threads;
};

}  // namespace Praxim
