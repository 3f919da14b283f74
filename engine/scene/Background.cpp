/*
 * Runs work away from the main thread and brings its outcome back as actions in a mailbox, which
 * run when `Deliver` is called. A job is counted as pending before it is handed over and until its
 * callback has been posted, so whoever waits on the mailbox never finds it idle in between. One
 * mutex guards the mailbox's queue and counts, and one condition variable announces each change to
 * them.
 */
#include "engine/scene/Background.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <thread>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

class Workers {
public:
    // Each of the first three calls starts a thread, even if an earlier one is idle. `threads` is
    // touched outside the lock, so calls must not overlap.
    void Run(std::function<void()> job) {
        if (threads.size() < MostThreads) threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        const std::scoped_lock lock(mutex);
        jobs.push_back(std::move(job));
        arrived.notify_one();
    }

private:
    static constexpr size_t MostThreads = 3;

    // An empty function ends the loop. Each job is destroyed before the next is taken, which lets
    // go of its `Pending`.
    void Work(const std::stop_token& stop) {
        while (const std::function<void()> job = Take(stop)) job();
    }

    std::function<void()> Take(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        arrived.wait(lock, stop, [this] { return !jobs.empty(); });
        // A stop goes before the queue: jobs still waiting are not run but destroyed with it.
        if (stop.stop_requested()) return nullptr;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }

    std::mutex mutex;
    std::condition_variable_any arrived;
    std::deque<std::function<void()>> jobs;
    // Declared last and so destroyed first: the threads are stopped and joined while the mutex and
    // the queue still exist.
    std::vector<std::jthread> threads;
};

}  // namespace

void Mailbox::Post(Action action) {
    PostWhenThereIsRoom(std::move(action), SIZE_MAX);
}

void Mailbox::PostWhenThereIsRoom(Action action, size_t capacity) {
    std::unique_lock lock(mutex);
    // The main thread never waits here, whatever the capacity. Others need a capacity of at least
    // 1, as no queue is shorter than 0.
    if (std::this_thread::get_id() != mainThread) changed.wait(lock, [&] { return actions.size() < capacity; });
    if (!closed) actions.push_back(std::move(action));
    changed.notify_all();
}

Mailbox::Pending Mailbox::BeginWork() {
    return Begin(false);
}

Mailbox::Pending Mailbox::BeginJob() {
    return Begin(true);
}

Mailbox::Pending Mailbox::BeginAnswer() {
    return Begin(true, true);
}

// The `Pending` frees nothing: letting go of it runs the deleter, which counts down and keeps the
// mailbox alive until then. The deleter locks the mutex, so a `Pending` must not be let go of
// while that is held.
Mailbox::Pending Mailbox::Begin(bool job, bool answer) {
    const std::scoped_lock lock(mutex);
    ++pendingWork;
    ++begunWork;
    if (job) ++pendingJobs;
    return Pending(this, [self = shared_from_this(), job, answer](void*) {
        const std::scoped_lock lock(self->mutex);
        --self->pendingWork;
        if (job) --self->pendingJobs;
        if (answer) self->answered = true;
        self->changed.notify_all();
    });
}

// An answer that ended before the call counts too, and several since the last call count as one.
bool Mailbox::AwaitAnswer(std::chrono::steady_clock::time_point due) {
    std::unique_lock lock(mutex);
    changed.wait_until(lock, due, [this] { return answered; });
    return std::exchange(answered, false);
}

bool Mailbox::HasPendingWork() const {
    const std::scoped_lock lock(mutex);
    return pendingWork > 0 || !actions.empty();
}

// The begun count never falls, so going from 1 pending of 5 begun to 1 of 6 shows that one ended
// and another began.
Mailbox::WorkCount Mailbox::CountWork() const {
    const std::scoped_lock lock(mutex);
    return {pendingWork, begunWork};
}

// With a settling time of 50 ms, a first call that spends 30 ms on a pending job leaves 20 ms for
// the next call if jobs are still pending then. The patience comes on top of that.
void Mailbox::AwaitWork(std::chrono::duration<double> patience, std::chrono::duration<double> settling) {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex);
    // What is left starts afresh whenever no job is pending, and is never more than the caller allows.
    settlingLeft = pendingJobs == 0 ? settling : std::min(settlingLeft.value_or(settling), settling);
    if (pendingJobs > 0 && *settlingLeft > settlingLeft->zero()) {
        const Clock::time_point start = Clock::now();
        // Not before every job has ended, even when one of them has posted already: which ends first, and so in which
        // frame the other's answer arrives, is up to the machine.
        changed.wait_for(lock, *settlingLeft, [this] { return pendingJobs == 0; });
        *settlingLeft -= Clock::now() - start;
    }
    changed.wait_for(lock, patience, [this] { return pendingWork == 0 || !actions.empty(); });
}

void Mailbox::Deliver() {
    std::unique_lock lock(mutex);
    // Taken out whole, so that an action posted by one of these waits for the next delivery.
    const std::vector<Action> due = std::exchange(actions, {});
    changed.notify_all();
    lock.unlock();
    for (const Action& action : due) Guarded(action);
}

void Mailbox::Close() {
    std::unique_lock lock(mutex);
    closed = true;
    const std::vector<Action> dropped = std::exchange(actions, {});
    changed.notify_all();
    // `dropped` is destroyed before `lock`, so without this the captures would be let go of under
    // the mutex, which a `Pending` among them would lock again.
    lock.unlock();
}

void RunInBackground(std::function<void()> work, ActionOf<Error> done) {
    const std::shared_ptr<Mailbox>& mailbox = Engine::Current().GetMailbox();
    Engine::Current().State<Workers>().Run(
        [work = std::move(work), done = std::move(done), mailbox, pending = mailbox->BeginJob()]() mutable {
            Error error;
            try {
                // The work and its captures are destroyed at the end of this statement, before
                // `done` is posted, even if it throws.
                std::exchange(work, nullptr)();
            } catch (...) {
                error = Error::Current();
            }
            // Moved, so that what the callback captured is let go of on the main thread.
            mailbox->Post(Detached([done = std::move(done), error] { done(error); }));
        });
}

void WriteInBackground(const std::filesystem::path& path, std::string content, ActionOf<Error> done,
                       std::string onDisk) {
    const std::shared_ptr<Mailbox>& mailbox = Engine::Current().GetMailbox();
    Files::WriteSoon(path, std::move(content),
                     [done = std::move(done), onDisk = std::move(onDisk), mailbox,
                      pending = mailbox->BeginJob()](const Error& failure) mutable {
                         if (failure) {
                             Logger::Exception(failure);
                         } else if (!onDisk.empty()) {
                             Logger::Info(onDisk);
                         }
                         if (done) mailbox->Post(Detached([done = std::move(done), failure] { done(failure); }));
                         // Only after the post, or a waiting thread could see neither work nor
                         // action.
                         pending.reset();
                     });
}

}  // namespace Praxim
