/*
 * Exercises deferred work by scheduling callbacks and then stepping the engine by hand. Callbacks
 * mostly append letters to the fixture's shared `trace`, so a letter's place gives the order of
 * runs and its count gives how often something ran. Expected errors are counted through
 * `log.Take`. One step advances a sixtieth of a second, so seconds and frame counts in the cases
 * can be converted into each other.
 */
#include <atomic>
#include <thread>

#include "framework/foundation/components/LifetimeComponents.h"
#include "framework/foundation/execution/ConditionalExecution.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/execution/PromiseExtensions.h"
#include "framework/foundation/execution/PromiseTimers.h"
#include "framework/foundation/execution/Routines.h"
#include "framework/foundation/execution/Scheduler.h"
#include "framework/foundation/execution/StatefulRoutine.h"
#include "framework/foundation/execution/Timer.h"
#include "tests/framework/foundation/FoundationTest.h"

namespace Praxim {
namespace {

struct Host : Component {};

void Throw() {
    throw InvalidOperationException("boom");
}

// The letters are taken by value because the coroutine outlives the call: its frame keeps the
// copy, where a reference to a temporary would dangle after the first wait. The trace is only
// pointed to and must outlive the routine.
Routine Spell(std::string* trace, std::string letters) {
    for (const char letter : letters) {
        if (letter == '!') Throw();
        *trace += letter;
        // The wait follows the last letter too, so "ab" writes 'a' at the start, 'b' one frame
        // later, and finishes in the frame after that.
        co_await NextFrame();
    }
}

class ExecuteTest : public FoundationTest {
protected:
    bool open = false;
    // Reads `open` anew at each check, so a test can flip the flag after scheduling.
    const Condition isOpen{this, [this] { return open; }};
};

TEST_F(ExecuteTest, AFrameRunsEachKindOfWorkInItsTurn) {
    // Work is registered in the reverse of its expected order, so "abcdef" can come only from the
    // frame's phases. 'f' is queued from inside an end-of-frame action and still has to run in the
    // same frame, after 'e'.
    Execute::OnEndOfFrame({this, [this] { Execute::OnEndOfFrame(Note('f')); }});
    Execute::OnEndOfFrame(Note('e'));
    Execute::Late::OnCondition(isOpen, Note('d'));
    Execute::Promise::Wait(0).Done(Note('c'));
    Execute::Delayed(0, {this, [this] { Execute::Delayed(0, Note('b')); }});
    Execute::OnMainThread(Note('a'));
    open = true;
    // Scheduling alone runs nothing, not even work with a zero delay.
    EXPECT_EQ(trace, "");
    Step();
    EXPECT_EQ(trace, "abcdef");
}

TEST_F(ExecuteTest, DelaysFollowTheirClockAndOutliveSceneLoads) {
    // A scale of zero halts scaled time, which leaves the unscaled delay 'u' as the one that can
    // come due.
    Time::SetScale(0);
    Execute::Delayed(1, Note('s'));
    Execute::Fixed::Delayed(1.5f, Note('f'));
    Execute::Delayed(1, Note('u'), true);
    WriteResource("Empty.xml", "<Scene/>");
    Scenes::Load("Empty");
    // One second is 60 steps: after 59 nothing is due, and the next step releases 'u'.
    Step(59);
    EXPECT_EQ(trace, "");
    Step();
    EXPECT_EQ(trace, "u");
    Time::SetScale(1);
    // With time running again, 's' comes due after 1 s and 'f' after 1.5 s, although a scene was
    // loaded in between.
    StepSeconds(2);
    EXPECT_EQ(trace, "usf");
}

TEST_F(ExecuteTest, AHandleCancelsOrForcesOnlyWhatIsPending) {
    const auto cancelled = Execute::Delayed(0, Note('c')), forced = Execute::Delayed(9, Note('f'));
    cancelled->Cancel();
    // Forcing after a cancel must not run the action, and cancelling after a forced run must not
    // change its state.
    cancelled->ForceExecute();
    forced->ForceExecute();
    forced->Cancel();
    // Goes past the 9 s delay to show that a forced action does not run a second time.
    StepSeconds(10);
    EXPECT_EQ(trace, "f");
    EXPECT_TRUE(cancelled->IsCancelled() && !cancelled->HasExecuted());
    EXPECT_TRUE(forced->HasExecuted() && !forced->IsCancelled());
}

TEST_F(ExecuteTest, AnExecutionHandsItsActionAnInput) {
    int given = 0;
    const Delegate<void(int)> take{this, [&given](int value) { given += value; }};
    const Delegate<int()> askFor{this, [this] { return static_cast<int>(trace.size()); }};
    const Delegate<bool(int)> isLong{this, [](int size) { return size >= 2; }};

    DelayedInputAction<int> cached(1, 5, take), asked(1, askFor, take);
    // `onInput` tests the input itself, here a size of at least 2, while `onCondition` tests a
    // separate condition and passes on a fixed 100.
    ConditionalActionInput<int> onInput(isLong, askFor, take), onCondition(isOpen, 100, take);
    EXPECT_FALSE(cached.CheckExecute() || asked.CheckExecute() || onInput.CheckExecute() || onCondition.CheckExecute());
    trace = "xy";
    StepSeconds(1);
    EXPECT_TRUE(cached.CheckExecute() && asked.CheckExecute() && onInput.CheckExecute());
    // `cached` gives 5. The other two read the length of "xy" when they run and give 2 each,
    // although it was 0 when they were built.
    EXPECT_EQ(given, 5 + 2 + 2) << "The getter is asked at the run";
    open = true;
    EXPECT_TRUE(onCondition.CheckExecute() && onCondition.HasExecuted());
    EXPECT_EQ(given, 109);

    // Runs a constructor that has to throw and compares the exception's text with the name of the
    // refused argument.
    const auto refused = [&](auto construct, std::string_view name) {
        try {
            construct();
            ADD_FAILURE() << name;
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.what(), name);
        }
    };
    refused([&] { ConditionalActionInput<int>(Condition(), 1, take); }, "conditionChecker");
    // Both arguments are empty here, and the condition is the one reported.
    refused([&] { ConditionalActionInput<int>(Condition(), Delegate<int()>(), take); }, "conditionChecker");
    refused([&] { ConditionalActionInput<int>(isOpen, Delegate<int()>(), take); }, "inputGetter");
    refused([&] { ConditionalActionInput<int>(Delegate<bool(int)>(), 1, take); }, "inputConditionChecker");
    refused([&] { ConditionalActionInput<int>(isLong, Delegate<int()>(), take); }, "inputGetter");
}

TEST_F(ExecuteTest, UntilRepeatsFromTheCallAndThenStops) {
    // The first 'r' is written during the call and one more in each of two steps, giving "rrr".
    // Once the condition holds, 's' is written instead of another 'r'.
    Execute::Until(isOpen, Note('r'), Note('s'));
    Step(2);
    open = true;
    Step(2);
    // With the condition already true the closing action runs within the call, and nothing is
    // repeated.
    EXPECT_TRUE(Execute::Until(isOpen, Note('r'), Note('S'))->HasExecuted());
    EXPECT_EQ(trace, "rrrsS");
    EXPECT_THROW(Execute::OnCondition(nullptr, nullptr), ArgumentNullException);

    // Checks the condition once: false runs the action and returns false, true skips it. That is
    // why 'u' appears in the trace and 'U' does not.
    EXPECT_FALSE(Execute::UntilConditionTrueExecution([] { return false; }, Note('u')));
    EXPECT_TRUE(Execute::UntilConditionTrueExecution(isOpen, Note('U')));
    EXPECT_FALSE(Execute::UntilConditionTrueExecution([] { return false; }, nullptr)) << "No action is no fault";
    EXPECT_EQ(trace, "rrrsSu");
    EXPECT_THROW(Scheduler::Self().AddExecutionObject(static_cast<ExecutionLoop>(3), nullptr),
                 ArgumentOutOfRangeException);
}

TEST_F(ExecuteTest, WhatThrowsIsLoggedOnceAndTheRestStillRuns) {
    const auto action = Execute::Delayed(0, &Throw);
    // The condition throws only once `open` is set, so the failure happens during a step and not
    // while scheduling.
    const auto condition = Execute::OnCondition({this, [this] { return open && (Throw(), true); }}, Note('x'));
    const auto interval = Execute::Interval(0, 5, &Throw);
    Execute::Delayed(0, Note('a'));
    Execute::OnEndOfFrame(&Throw);
    Execute::OnEndOfFrame(Note('b'));
    open = true;
    Step(5);
    EXPECT_EQ(trace, "ab");
    // One entry for each of the four failing callbacks. The interval was to run five times, but
    // its first exception ends it, and it counts as executed where the other two count as
    // cancelled.
    EXPECT_EQ(log.Take("boom"), 4);
    EXPECT_TRUE(action->IsCancelled() && condition->IsCancelled() && interval->HasExecuted());
}

TEST_F(ExecuteTest, WorkEndsWithTheOwnerOfAnyOfItsCallbacks) {
    const Ref<Host> host = Add<Host>();
    // Only the condition belongs to the host; the two notes belong to the test. Destroying the
    // host must still end the whole execution, so 'r' stays at its single run from the call.
    const Condition never{host, [] { return false; }};
    const auto until = Execute::Until(never, Note('r'), Note('s'));
    const Promise wait = Execute::Promise::OnCondition(never);
    host->DestroyImmediate();
    Step(3);
    EXPECT_EQ(trace, "r");
    EXPECT_TRUE(until->IsCancelled());
    EXPECT_EQ(wait.State(), PromiseState::Cancelled);
}

TEST_F(ExecuteTest, AnIntervalRunsItsCountUnlessItIsEnded) {
    // A count of zero means no run at all.
    Execute::Interval(1, 0, Note('0'));
    Execute::Interval(1, 3, Note('a'));
    // The trace expects one 'c' at 1.2 s, between the first and second 'a', and no later one. The
    // forced interval below leaves no 'f'.
    Execute::Interval(1.2f, 3, Note('c'))->Cancel();
    Execute::Interval(1, 3, Note('f'))->ForceExecute();
    StepSeconds(1.5);
    EXPECT_EQ(trace, "ac");
    StepSeconds(5);
    EXPECT_EQ(trace, "acaa");
}

TEST_F(ExecuteTest, AFullQueueHoldsBackOtherThreadsButNeverTheMainOne) {
    for (int i = 0; i < 150; ++i) Execute::OnMainThread(Note('m'));
    std::atomic<int> posted = 0;
    // The note is made on the main thread and copied into the worker. `posted` is declared first,
    // so the thread is joined before the counter it uses goes away.
    const std::jthread worker([&, note = Note('w')] {
        for (; posted < 250; ++posted) Execute::OnMainThread(note);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The main thread's 150 entries went in without blocking, while the worker is held at its
    // first post.
    EXPECT_EQ(posted, 0);
    while (trace.size() < 400) Step();
    // Entries run in the order they were queued, and only inside Step, so `trace` is touched by
    // the main thread alone.
    EXPECT_EQ(trace, std::string(150, 'm') + std::string(250, 'w'));
}

TEST_F(ExecuteTest, PromiseWaitsSettleAfterTheCall) {
    const Promise updating = Execute::Promise::UpdateUntil(Note('u'), isOpen);
    const Promise failing = Execute::Promise::OnCondition([] { return Throw(), true; });
    const Promise frameEnd = Execute::Promise::OnFrameEnd();
    // 0.04 s is 2.4 frames, so this is still pending after two steps and settled after the third.
    const Promise timed = PromiseTimers::Create()->WaitFor(0.04f);
    Step(2);
    EXPECT_TRUE(updating.IsPending() && timed.IsPending() && frameEnd.IsResolved());
    open = true;
    Step();
    // One 'u' per step while closed; unlike Execute::Until, there is no run at the call, and the
    // step that finds the condition true adds none.
    EXPECT_EQ(trace, "uu");
    EXPECT_TRUE(updating.IsResolved() && timed.IsResolved());

    // The rejection is reported when Done closes the chain, so the name has to be set before it.
    failing.WithName("Load config").Done();
    EXPECT_EQ(log.Take("Uncaught exception of type InvalidOperationException within promise 'Load config', "
                       "exception log follows."),
              1);
    EXPECT_EQ(log.Take("boom"), 1);
}

TEST_F(ExecuteTest, PromisesCombineAndDropTheirValues) {
    const Promise resolved = Promise::Resolved();
    const Promise rejected = Promise::Rejected(InvalidOperationException("no"));
    EXPECT_TRUE(PromiseExtensions::And(resolved, Promise::Resolved(), resolved).IsResolved());
    EXPECT_EQ(PromiseExtensions::And(resolved, rejected).Failure().Message(), "no");
    EXPECT_EQ(PromiseExtensions::Prepend(1, 2, 3), (std::vector{1, 2, 3}));

    const PromiseOf<int> number;
    // The chain is built while `number` is pending, so the later value has to travel through both
    // steps before it is dropped.
    const Promise plain = PromiseExtensions::AsNonValue(PromiseExtensions::ThenThrowError(number, true));
    number.Resolve(4);
    EXPECT_TRUE(plain.IsResolved());
    EXPECT_TRUE(PromiseExtensions::AsPromise(Tween()).IsResolved());
}

TEST_F(ExecuteTest, ARoutinePausesResumesAndStops) {
    // The routine runs up to its first wait inside the call, so 'a' is written before Pause takes
    // effect.
    const auto routine = Execute::Routine(Spell(&trace, "abcd"));
    routine->Pause();
    Step(3);
    EXPECT_EQ(routine->State(), RoutineState::Paused);
    routine->Resume();
    Step();
    routine->Stop();
    // Resuming a stopped routine must not revive it; the trace stays at "ab".
    routine->Resume();
    Step(3);
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(routine->State(), RoutineState::Stopped);

    EXPECT_EQ(Execute::Routine(Spell(&trace, ""))->State(), RoutineState::Finished);
    EXPECT_EQ(Execute::Routine(Spell(&trace, "!"))->State(), RoutineState::Stopped);
    EXPECT_EQ(log.Take("Exception in coroutine: boom"), 1);
    EXPECT_EQ(log.Take("boom"), 1);
}

TEST_F(ExecuteTest, ARoutinesPromiseSettlesHoweverTheRoutineEnds) {
    const Ref<Host> destroyed = Add<Host>("Gone"), hidden = Add<Host>();
    const Promise empty = Execute::RoutineAsPromise(Spell(&trace, ""));
    const Promise whole = Execute::RoutineAsPromise(Spell(&trace, "ab"));
    const Promise early = Execute::RoutineAsPromise(Spell(&trace, "!"));
    const Promise late = Execute::RoutineAsPromise(Spell(&trace, "a!"));
    const Promise cut = Execute::RoutineAsPromise(Spell(&trace, "abcdef"), *destroyed);
    const Promise off = Execute::RoutineAsPromise(Spell(&trace, "abcdef"), *hidden);
    // Even a routine that ends at once leaves its promise pending until a later step.
    EXPECT_TRUE(empty.IsPending());
    destroyed->Object().Destroy();
    hidden->Object().SetActive(false);
    Step(2);
    EXPECT_TRUE(empty.IsResolved() && whole.IsResolved());
    EXPECT_EQ(early.Failure().Message(), "boom");
    EXPECT_EQ(late.Failure().Message(), "boom");
    // Destroying the owner rejects with a message naming its object, while deactivating it gives a
    // cancellation.
    EXPECT_THAT(cut.Failure().Message(), testing::StartsWith("Coroutine was stopped on Gone"));
    EXPECT_TRUE(off.Failure().Is<PromiseCancelledException>());
}

TEST_F(ExecuteTest, ARoutineWithResultEndsAtTheFirstValueOfItsType) {
    // The trace comes in as a parameter and not as a capture, because parameters are copied into
    // the coroutine frame while captures stay in the closure.
    const auto compute = [](std::string* trace) -> Routine {
        co_await WaitForSeconds(0.5f);
        // Text is not an int, so the routine goes on. The 7 ends it, and the line that appends 'x'
        // is not reached.
        co_yield "not yet";
        co_yield 7;
        *trace += 'x';
    };
    const RoutineWithResult<int> result(*Add<Host>(), compute(&trace));
    const RoutineWithResult<int> started = BehaviourExtensions::StartRoutine<int>(*Add<Host>(), compute(&trace));
    const RoutineHandle handle = started;
    StepSeconds(1);
    EXPECT_EQ(result.ReturnValue(), 7);
    EXPECT_EQ(started.ReturnValue(), 7);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(trace, "");
}

TEST_F(ExecuteTest, AContainerStopsItsRoutineWithItsObject) {
    const Ref<Host> host = Add<Host>();
    const auto routine = Execute::Routine(Spell(&trace, "abcdef"));
    const Ref<StatefulRoutineContainer> container = host->Object().AddComponent<StatefulRoutineContainer>();
    container->SetHandle(routine);
    // A second handle is refused with a log entry, and the first stays the one stopped with the
    // object.
    container->SetHandle(Execute::Routine(Spell(&trace, "")));
    EXPECT_EQ(log.Take("Handle was already set!"), 1);
    Step();
    host->Object().DestroyImmediate();
    Step(3);
    EXPECT_EQ(routine->State(), RoutineState::Stopped);
    EXPECT_EQ(trace, "ab");
}

TEST_F(ExecuteTest, ActionsAfterFramesCountFromNow) {
    const Ref<Host> host = Add<Host>();
    // A negative count acts like its size: '2' runs in the second step.
    BehaviourExtensions::ExecuteAfterFrames(*host, Note('2'), -2);
    BehaviourExtensions::ExecuteAfterFrames(*host, Note('0'), 0);
    Step();
    EXPECT_EQ(trace, "0");
    Step();
    EXPECT_EQ(trace, "02");
}

TEST_F(ExecuteTest, ATimerRestartsAndCanStopItself) {
    const Ref<Host> host = Add<Host>();
    const auto timer = Timer::Create(Note('t'), 1, *host);
    StepSeconds(0.6);
    timer->Stop();
    timer->Start();
    timer->Start();
    // 0.6 s before the restart and 0.6 s after it add up to more than the 1 s limit, so an empty
    // trace shows that restarting drops the elapsed time.
    StepSeconds(0.6);
    EXPECT_EQ(trace, "");
    StepSeconds(3);
    // The doubled Start did not lead to a second timeout.
    EXPECT_EQ(trace, "t");

    timer->Loop = true;
    // `trace` already holds "t", so the second timeout makes "tll" and stops the loop from inside
    // its own callback, though 5 s leaves room for more.
    timer->ExecuteOnTimeout = {this, [this, timer = timer.get()] {
                                   if ((trace += 'l') == "tll") timer->Stop();
                               }};
    timer->Start();
    StepSeconds(5);
    EXPECT_EQ(trace, "tll");
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(ExecuteTest, WorkCanBeScheduledWhileTheEngineEnds) {
    Execute::Delayed(1, Note('x'));
    const auto exposer = Add<BehaviourLifetimeEventExposer>();
    exposer->Object().KeepAcrossLoads();
    // This listener runs while the engine shuts down. What it schedules there must neither fail
    // nor run in the restarted engine, and the pending delay must be gone as well.
    exposer->Destroyed().AddListener({this, [this] {
                                          trace += 'd';
                                          Execute::OnEndOfFrame(Note('x'));
                                      }});
    Restart();
    StepSeconds(2);
    EXPECT_EQ(trace, "d");
    EXPECT_THAT(log.Texts(LogKind::Warning), testing::IsEmpty());
}

}  // namespace
}  // namespace Praxim
