#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"

namespace Praxim {

class Value;
struct Wait;

/// A sequence of steps, written as a coroutine and run by `Component::StartRoutine`. It takes its parameters by value
/// and is never a capturing lambda, since it outlives the call that makes it.
///
///     Routine Blinker::Blink(int times) {
///         for (int i = 0; i < times; ++i) {
///             co_await WaitForSeconds(0.5f);
///             co_await Flash();  // Another routine, which runs as a part of this one.
///         }
///     }
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    /// Runs the next step, and returns whether there is another. What the step throws reaches the caller.
    /// With `TakeWait` it lets one routine supervise another: `while (inner.Advance()) co_await inner.TakeWait();`
    bool Advance();
    /// What the last step asked to wait for.
    Wait TakeWait();
    /// What the last step handed out with `co_yield`, or null.
    const Value* Yielded() const;

    bool await_ready() { return !Advance(); }
    void await_suspend(Handle outer);
    void await_resume() const;

private:
    explicit Routine(Handle handle) : handle(handle) {}
    promise_type& Innermost() const;

    Handle handle;
};

/// What a routine can `co_await`. Another awaitable hands one to `Routine::promise_type::wait` as it suspends.
struct [[nodiscard]] Wait {
    enum class Kind { Frame, Seconds, UnscaledSeconds, EndOfFrame, Condition };

    Kind kind = Kind::Frame;
    float seconds = 0;
    /// Lives no longer than the routine, so it may capture the routine's variables and `this`.
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}
};

inline Wait NextFrame() {
    return {};
}
inline Wait WaitForSeconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait WaitForUnscaledSeconds(float seconds) {
    return {Wait::Kind::UnscaledSeconds, seconds};
}
inline Wait WaitForEndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// Tests the condition now, and then once a frame.
inline Wait WaitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

struct Routine::promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    /// Hands a value to whoever advances the routine, and waits a frame.
    std::suspend_always yield_value(const Value& value);
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    Wait wait;
    const Value* yielded = nullptr;
    /// The routine that this one is waiting in, which lives in this one's frame.
    Routine* inner = nullptr;
    std::exception_ptr exception;
};

struct RunningRoutine;

/// A weak handle to a started routine. Another routine can `co_await` it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine(std::move(routine)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;

    Wait operator co_await() const;

private:
    std::weak_ptr<RunningRoutine> routine;
};

}  // namespace Praxim
