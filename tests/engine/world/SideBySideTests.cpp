/*
 * Runs batches of jobs on a fixed set of helper threads and counts what ran where. Fifty rounds
 * reuse one set, then a batch with a failing job shows that its exception reaches the caller only
 * after the other jobs have run, and a last batch that the helpers still work.
 */
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/SideBySide.h"

namespace Praxim {
namespace {

TEST(SideBySideTest, RunsEachJobOnceARoundOnItsOwnFewThreadsAndTellsOfAFailureAfterTheRest) {
    SideBySide helpers(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int round = 0; round < 50; ++round) {
        std::array<std::atomic<int>, 9> runs{};
        std::vector<std::function<void()>> jobs;
        for (size_t job = 0; job < runs.size(); ++job) {
            // The index is captured by value, as the loop moves on before the job runs.
            jobs.emplace_back([&, job] {
                ++runs[job];
                // The counters are atomic, but the set is not and needs the lock.
                std::scoped_lock lock(mutex);
                threads.insert(std::this_thread::get_id());
            });
        }
        helpers.Run(jobs);
        for (const std::atomic<int>& ran : runs) ASSERT_EQ(ran.load(), 1) << "round " << round;
    }
    // The three helpers and the calling thread, never more.
    EXPECT_LE(threads.size(), 4u);
    EXPECT_TRUE(threads.contains(std::this_thread::get_id()));

    std::atomic<int> others = 0;
    // The failing job comes first, with five more behind it.
    std::vector<std::function<void()>> failing{[] { throw std::runtime_error("bent out of shape"); }};
    for (int job = 0; job < 5; ++job) failing.emplace_back([&] { ++others; });
    EXPECT_THROW(
        {
            try {
                helpers.Run(failing);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "bent out of shape");
                // Thrown on so that the outer check sees it.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(others.load(), 5);

    int after = 0;
    std::vector<std::function<void()>> again{[&] { ++after; }, [&] { ++after; }};
    helpers.Run(again);
    EXPECT_EQ(after, 2);
}

}  // namespace
}  // namespace Praxim
