#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Delegate.h"

namespace Praxim {

/// How other threads reach the main one. They share it, so it is safe to use after its engine is gone.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    /// Work is pending outside the main thread for as long as a copy of this lives. A fake clock waits for such work.
    using Pending = std::shared_ptr<void>;

    /// Any thread. The action runs at the start of the next frame.
    void Post(Action action);
    /// The same, but another thread than the main one first waits while that many actions are queued.
    void PostWhenThereIsRoom(Action action, size_t capacity);
    /// Any thread.
    Pending BeginWork();
    bool HasPendingWork() const;

    /// Returns at once when there is mail or no pending work, and otherwise waits for either, up to a limit.
    void AwaitWork(std::chrono::duration<double> limit);
    /// Runs what has been posted so far.
    void Deliver();
    /// Drops what has been posted, and what will be.
    void Close();

private:
    const std::thread::id mainThread = std::this_thread::get_id();
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Action> actions;
    int pendingWork = 0;
    bool closed = false;
};

/// Runs `work` on a worker thread, and then `done` on the main thread, with what the work threw, if anything.
/// The work captures values only and touches nothing of the scene. The engine's end waits for work that has begun.
void RunInBackground(std::function<void()> work, ActionOf<Error> done);

}  // namespace Praxim
