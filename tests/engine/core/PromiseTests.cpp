/*
 * Drives promises by hand and checks the order, the state and the lifetime of the steps hung on
 * them. Steps write into the fixture's notes, so comparing notes with an ordered list shows both
 * which steps ran and when. The fixture and Screen are Trackable and can own steps; destroying an
 * owner before its promise settles is how cancellation is brought about. Use counts of a shared
 * token tell whether a chain and its captured values have been freed. Most cases settle promises
 * directly, while the last one settles them through PromiseTimer updates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Promise.h"
#include "engine/core/PromiseTimer.h"
#include "tests/support/LogWatcher.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

// A second owner for steps besides the fixture. It can be destroyed in the middle of a test, and
// closed counts how often a step reached it.
struct Screen : Trackable {
    std::string Caption(int score) { return "score " + std::to_string(score); }
    void Close() { ++closed; }
    int closed = 0;
};

struct Promises : testing::Test, Trackable {
    void Note(const std::string& text) { notes.push_back(text); }
    void NoteError(const Error& error) { Note(error.Message()); }

    LogWatcher log;
    std::vector<std::string> notes;
};

// True when Then accepts the function with no owner before it. Being a concept, it turns a call
// that must not compile into a value a static_assert can check.
template <class F>
concept UsableWithoutOwner = requires(Promise promise, F function) { promise.Then(function); };

TEST_F(Promises, ACapturingLambdaNeedsAnOwner) {
    // Capturing this is what bars the lambda from Then without an owner. Wrapping it in Detached
    // lifts the bar, and an Action is taken as it is.
    auto capturing = [this] { Note("x"); };
    static_assert(!UsableWithoutOwner<decltype(capturing)>);
    static_assert(UsableWithoutOwner<Detached<decltype(capturing)>> && UsableWithoutOwner<Action>);
}

TEST_F(Promises, StepsPassOnValuesAndWaitForPromises) {
    // With 2 the first step gives 3, the second waits for inner and multiplies 3 by 5, and Caption
    // turns 15 into "score 15". Done then closes the screen once.
    Screen screen;
    PromiseOf<int> first, inner;
    first.Then([](int value) { return value + 1; })
        .Then(
            Detached([inner](int value) { return inner.Then(Detached([value](int other) { return value * other; })); }))
        .Then(&screen, &Screen::Caption)
        .Then(this, &Promises::Note)
        .Done(&screen, &Screen::Close);
    first.Resolve(2);
    // The second step has returned a promise that is still pending, so nothing after it may have
    // run yet.
    EXPECT_TRUE(notes.empty());
    inner.Resolve(5);
    EXPECT_THAT(notes, ElementsAre("score 15"));
    // A step added to a settled promise runs at once, which brings closed from 1 to 2.
    first.Then(Action(&screen, &Screen::Close));
    EXPECT_EQ(screen.closed, 2);
    EXPECT_THROW(first.Resolve(3), PromiseStateException);
    EXPECT_THROW(first.Reject(Exception("late")), PromiseStateException);
    EXPECT_THROW(first.ReportProgress(1), PromiseStateException);
    EXPECT_THROW(PromiseOf<int>().Value(), PromiseStateException);
}

TEST_F(Promises, AFailureSkipsToTheFirstCatchOfItsClass) {
    // The declared int return makes this a promise of int although the step only throws, so the
    // steps below can take a value.
    const auto failed = Promise::Resolved().Then([]() -> int { throw ArgumentNullException("who"); });
    // The failure passes over the addition and over the catch for IoException, runs Finally on its
    // way, and stops at the ArgumentException catch, because ArgumentNullException derives from
    // that class. The 7 returned there becomes the value.
    const PromiseOf<int> recovered = failed.Then([](int value) { return value + 1; })
                                         .Catch<IoException>([] { return -1; })
                                         .Finally(this, [this] { Note("finally"); })
                                         .Catch<ArgumentException>([](const ArgumentException&) { return 7; });
    EXPECT_EQ(recovered.Value(), 7);
    EXPECT_TRUE(failed.Catch(this, &Promises::NoteError).IsResolved());
    EXPECT_TRUE(failed.Then(this, [] {}, &Promises::NoteError).IsResolved());
    // The handler runs, as the third "who" shows, but it returns no int to stand in for the
    // missing value, so the promise stays rejected. In the line before there is no value to supply
    // and the same handler resolves it.
    EXPECT_TRUE(failed.Then(this, [] { return 1; }, &Promises::NoteError).IsRejected());
    EXPECT_TRUE(failed.WithoutValue().Failure().Is<ArgumentNullException>());
    EXPECT_THAT(notes, ElementsAre("finally", "who", "who", "who"));
}

TEST_F(Promises, ARejectionIsUnhandledOnlyAtDone) {
    // The name is set before Then, yet the listener below reads it from the promise that Then
    // returned, so a name has to travel down the chain.
    const auto failed = Promise::Rejected(IoException("disk")).WithName("Load config").Then([] {});
    EXPECT_EQ(log.Take("disk"), 0);
    failed.Done();
    EXPECT_EQ(log.Take("disk"), 1);
    // The listener notes the first Done below and not the second, whose rejection a Catch has
    // already taken.
    Promise::AddUnhandledRejectionListener(
        {this, [this](const PromiseBase& promise, const Error& error) { Note(promise.Name() + error.TypeName()); }});
    failed.Done();
    failed.Catch([] {}).Done();
    EXPECT_THAT(notes, ElementsAre("Load configIoException"));
}

TEST_F(Promises, AStepWhoseOwnerIsGoneCancelsTheRestButFinallyRuns) {
    // Both outcomes must end alike: with the owner of the first step gone, neither the success
    // step nor the catch runs, even when work is rejected.
    for (const bool fails : {false, true}) {
        notes.clear();
        auto screen = std::make_unique<Screen>();
        Promise work;
        const auto end = work.Then(screen.get(), &Screen::Close)
                             .Then(this, [this] { Note("then"); })
                             .Catch(this, &Promises::NoteError)
                             .Finally(this, [this] { Note("finally"); });
        // An Action bound to the screen carries its owner with it and cancels in the same way as
        // an owner passed to Then.
        const auto byDelegate = work.Then(Action(screen.get(), &Screen::Close));
        end.Done();
        screen.reset();
        fails ? work.Reject(Exception("lost")) : work.Resolve();
        EXPECT_EQ(end.State(), PromiseState::Cancelled);
        EXPECT_EQ(byDelegate.State(), PromiseState::Cancelled);
        EXPECT_THAT(notes, ElementsAre("finally"));
    }
}

TEST_F(Promises, AStepMayDestroyItsOwnerAndThePromiseItRunsOn) {
    // The promise lives inside the owner of its own step, so resetting the loader destroys both
    // while Resolve is still running.
    struct Loader : Screen {
        PromiseOf<std::string> loading;
    };
    auto loader = std::make_unique<Loader>();
    const auto end = loader->loading.Then(loader.get(), [&] { loader.reset(); }).Then(loader.get(), &Screen::Close);
    // Added after the step that destroys the loader, this one must still receive the text. The
    // text is long enough to live on the heap, so the value has to outlast the promise object that
    // held it.
    loader->loading.Then(this, &Promises::Note);
    loader->loading.Resolve("a text too long for the small buffer");
    EXPECT_EQ(end.State(), PromiseState::Cancelled);
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(Promises, AllKeepsOrderAveragesProgressAndFailsOnce) {
    PromiseOf<int> a, b;
    std::vector<float> progress;
    const auto all = PromiseOf<int>::All({a, b});
    // Progress is listened to one step further down, so it also has to pass through Then. The
    // average is 0.5 / 2 = 0.25 after the report from a, then (0.5 + 1) / 2 = 0.75 when b
    // resolves.
    all.Then([] {}).Progress(this, [&](float value) { progress.push_back(value); });
    a.ReportProgress(0.5f);
    b.Resolve(2);
    // Resolving a last completes the set without another progress report. The values follow the
    // order of the list, not the order of settling.
    a.Resolve(1);
    EXPECT_THAT(all.Value(), ElementsAre(1, 2));
    EXPECT_THAT(progress, ElementsAre(0.25f, 0.75f));

    EXPECT_TRUE(Promise::All({}).IsResolved());
    // The pending promise does not hold back the failure, and the second rejection does not
    // replace the first.
    const auto failed = Promise::All({Promise(), Promise::Rejected(Exception("1")), Promise::Rejected(Exception("2"))});
    EXPECT_EQ(failed.Failure().Message(), "1");
}

TEST_F(Promises, AChainThatNobodyCanSettleIsFreed) {
    const auto token = std::make_shared<int>();
    // Nothing outside the chain holds the pending promise, so the whole chain must go at the end
    // of the statement and leave the token to this test alone.
    Promise::All({Promise(), Promise::Resolved()}).Then(Detached([token] {})).Finally(Detached([token] {})).Done();
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Promises, APromiseThatWouldWaitForItselfFailsAndIsFreed) {
    const auto token = std::make_shared<int>();
    Promise forwarded;
    forwarded.Then(Detached([token] {})).Catch(this, &Promises::NoteError);
    forwarded.Forward(forwarded);

    PromiseOf<int> source;
    auto returned = std::make_shared<PromiseOf<int>>();
    *returned = source.Then(Detached([returned, token] { return *returned; }));
    // A handle outside the cycle, kept so that the failure can be read after returned is let go.
    const PromiseOf<int> end = *returned;
    returned.reset();
    source.Resolve(1);

    EXPECT_TRUE(forwarded.Failure().Is<PromiseStateException>());
    EXPECT_TRUE(end.Failure().Is<PromiseStateException>());
    EXPECT_THAT(notes, ElementsAre("A promise cannot wait for itself"));
    // The last handle to the forwarded promise goes here. A use count of 1 then proves that both
    // cycles have released their lambdas.
    forwarded = {};
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Promises, AStepAddedWhileThePromiseSettlesRunsAfterThoseWaiting) {
    Promise work;
    // The inner Then is called while work is settling. Its step queues behind "second", which was
    // already waiting, instead of running inside "first".
    work.Then(this, [&] {
        Note("first");
        work.Then(this, [this] { Note("added"); });
    });
    work.Then(this, [this] { Note("second"); });
    work.Resolve();
    work.Then(this, [this] { Note("later"); });
    EXPECT_THAT(notes, ElementsAre("first", "second", "added", "later"));
}

TEST_F(Promises, TimerWaitsSettleOnlyWhenAdvanced) {
    auto timer = std::make_unique<PromiseTimer>();
    auto screen = std::make_unique<Screen>();
    // The wait made inside the step starts during an update and must not end in that same update,
    // so atOnce needs two.
    const auto atOnce = timer->WaitFor(0).Then(this, [&] { return timer->WaitFor(0); });
    // Due at the second update, when 0.5 + 0.5 reaches 1, this step destroys the timer from within
    // its own Update. The other waits must still settle.
    const auto second = timer->WaitFor(1).Then(this, [&] { timer.reset(); });
    const auto twice = timer->WaitWhile([](const TimeData& time) { return time.ElapsedUpdates < 2; });
    const auto throwing = timer->WaitUntil([]() -> bool { throw IoException("no"); });
    // The condition holds from the start, but its owner is gone before the first update, so the
    // wait is cancelled and not resolved.
    const auto orphan = timer->WaitUntil({screen.get(), [] { return true; }});
    screen.reset();
    timer->Update(0.5f);
    EXPECT_TRUE(atOnce.IsPending() && second.IsPending() && twice.IsPending() && throwing.IsRejected());
    EXPECT_EQ(orphan.State(), PromiseState::Cancelled);
    timer->Update(0.5f);
    EXPECT_TRUE(atOnce.IsResolved() && second.IsResolved() && twice.IsResolved());
}

}  // namespace
}  // namespace Praxim
