#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Delegate.h"

namespace Praxim {

/// How other threads reach the main one. They share it, so it is safe to use after its engine is gone.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    /// Work is pending outside the main thread for as long as a copy of this lives. A fake clock waits for such work.
    using Pending = std::shared_ptr<void>;
    /// How long in all a fake clock stands still for jobs, until none is pending again. One that takes longer is
    /// taken as stalled, and the clock runs on, no faster than real time, so that it can time out.
    static constexpr std::chrono::seconds SettlingTime{3};

    /// Any thread. The action runs at the start of the next frame.
    void Post(Action action);
    /// The same, but another thread than the main one first waits while that many actions are queued.
    void PostWhenThereIsRoom(Action action, size_t capacity);
    /// Any thread. Work that keeps pace with the frames, such as a page that another process shows.
    Pending BeginWork();
    /// Any thread. A job that ends of itself, such as a request or a decoding, whatever the frames do meanwhile.
    Pending BeginJob();
    /// Any thread. A job whose end the main thread waits on before it can go on, as a request's answer: a main loop
    /// that waits for its next frame starts it as soon as such a job ends, rather than on its beat.
    Pending BeginAnswer();
    bool HasPendingWork() const;
    struct WorkCount {
        /// Jobs among them.
        int Pending = 0;
        /// Since the mailbox was made.
        uint64_t Begun = 0;
    };
    /// How many pieces of work are pending, and how many have begun in all.
    WorkCount CountWork() const;
    /// Waits until the time, or until a job begun with `BeginAnswer` has ended since the last call, whichever comes
    /// first. Returns whether it was the answer.
    bool AwaitAnswer(std::chrono::steady_clock::time_point due);

    /// Returns at once when no work is pending. While jobs are pending, it waits until all of them have ended, for as
    /// much of the settling time as is left, so that they end between two frames however busy the machine is and
    /// whichever of them ends first; and then, for other work, until that has ended or there is mail, up to the
    /// patience.
    void AwaitWork(std::chrono::duration<double> patience, std::chrono::duration<double> settling);
    /// Runs what has been posted so far.
    void Deliver();
    /// Drops what has been posted, and what will be.
    void Close();

private:
    Pending Begin(bool job, bool answer = false);

    const std::thread::id mainThread = std::this_thread::get_id();
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Action> actions;
    int pendingWork = 0;
    uint64_t begunWork = 0;
    int pendingJobs = 0;
    bool answered = false;
    std::optional<std::chrono::duration<double>> settlingLeft;
    bool closed = false;
};

/// Runs `work` on a worker thread, and then `done` on the main thread, with what the work threw, if anything.
/// The work captures values only and touches nothing of the scene. The engine's end waits for work that has begun.
void RunInBackground(std::function<void()> work, ActionOf<Error> done);

/// Writes the file as `Files::Write` does, but on the thread that writes files (`Files::WriteSoon`), so that no frame
/// waits for the disk, and then runs `done` on the main thread, with what failed, if anything. A failure is logged as
/// it happens, even when the engine ends before `done` could run. Pausing, quitting and the engine's end wait until
/// every such write is on disk. A fake clock waits for the write. `onDisk`, if given, is logged the moment the file is
/// on disk, by the thread that wrote it, so that the log tells no later than the disk has it.
void WriteInBackground(const std::filesystem::path& path, std::string content, ActionOf<Error> done = {},
                       std::string onDisk = {});

}  // namespace Praxim
