/*
 * Drives nested coroutines one step at a time: Advance goes down to the innermost routine, and
 * TakeWait and Yielded then read what that one left in its promise.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/RoutineRunner.h"

namespace Praxim {

Routine& Routine::operator=(Routine other) noexcept {
    // The previous coroutine goes to the parameter, which destroys it on return.
    std::swap(handle, other.handle);
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::Advance() {
    if (!handle || handle.done()) return false;
    promise_type& promise = handle.promise();
    if (promise.inner) {
        try {
            if (promise.inner->Advance()) return true;
        } catch (...) {
            // Thrown again where this routine awaits the inner one.
            promise.inner->handle.promise().exception = std::current_exception();
        }
        // The inner routine has ended, so the outer one resumes within this same call and loses no
        // frame.
        promise.inner = nullptr;
    }
    // Cleared before resuming, so that a wait or value from the previous step is not reported
    // again.
    promise.wait = {};
    promise.yielded = nullptr;
    handle.resume();
    if (promise.exception) std::rethrow_exception(std::exchange(promise.exception, nullptr));
    return !handle.done();
}

Routine::promise_type& Routine::Innermost() const {
    if (!handle) ThrowNullReference();
    return handle.promise().inner ? handle.promise().inner->Innermost() : handle.promise();
}

Wait Routine::TakeWait() {
    return std::exchange(Innermost().wait, {});
}

const Value* Routine::Yielded() const {
    return Innermost().yielded;
}

void Routine::await_suspend(Handle outer) {
    outer.promise().inner = this;
}

void Routine::await_resume() const {
    // Rethrows what Advance stored, inside the awaiting coroutine, where a `catch` can handle it.
    if (handle && handle.promise().exception) std::rethrow_exception(handle.promise().exception);
}

std::suspend_always Routine::promise_type::yield_value(const Value& value) {
    yielded = &value;
    return {};
}

void Wait::await_suspend(Routine::Handle routine) {
    routine.promise().wait = std::move(*this);
}

bool RoutineHandle::IsRunning() const {
    const auto running = routine.lock();
    return running && !running->stopped;
}

void RoutineHandle::Stop() const {
    if (const auto running = routine.lock()) running->Stop();
}

Wait RoutineHandle::operator co_await() const {
    // Captures a copy of the weak handle, so waiting does not keep the routine alive. One that has
    // already ended is ready at once.
    return WaitUntil([handle = *this] { return !handle.IsRunning(); });
}

}  // namespace Praxim
