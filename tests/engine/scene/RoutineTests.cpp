/*
 * Checks in which frames the waits of a coroutine end, how a routine can be stopped from within,
 * and where its exceptions go. The routines call Mark to note the frame number, and the tests
 * compare the list of frames after stepping the engine.
 */
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

class Runner : public Component {};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        Boot();
        runner = Add<Runner>();
    }

    void Mark() { frames.push_back(Time::FrameCount()); }

    Routine Pause(float seconds, bool fail = false) {
        co_await WaitForSeconds(seconds);
        if (fail) throw Exception("Tripped");
    }

    Routine EveryWait() {
        Mark();
        co_await NextFrame();
        Mark();
        co_await WaitForEndOfFrame();
        Mark();
        co_await Pause(1);
        Mark();
        co_await WaitUntil([] { return Time::FrameCount() == 70; });
        Mark();
        co_await runner->StartRoutine(Pause(0.5f));
        Mark();
    }

    Routine Count(std::function<void()> inSecondStep) {
        // Freed only when the coroutine's frame is destroyed, so a leak checker sees a stopped
        // routine that was merely dropped.
        const auto leakedIfAbandoned = std::make_unique<int>();
        for (int step = 0;; ++step) {
            // Runs before Mark, so the step that ends the routine still notes its frame: two marks
            // in all.
            if (step == 1) inSecondStep();
            Mark();
            co_await NextFrame();
        }
    }

    Routine Recover() {
        try {
            co_await Pause(0, true);
        } catch (const Exception&) {
            Mark();
        }
        // Nothing here catches this one, so the routine ends and the Mark below is never reached.
        co_await Pause(0, true);
        Mark();
    }

    Ref<Runner> runner;
    std::vector<int64_t> frames;
};

TEST_F(RoutineTest, EachWaitEndsInItsFrame) {
    const RoutineHandle handle = runner->StartRoutine(EveryWait());
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
    // At 60 frames a second, the second that starts in frame 1 ends in 61; the end of a frame
    // still counts as that frame.
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 61, 70, 101));
}

TEST_F(RoutineTest, ARoutineMayEndItselfAndRunsOnToItsNextWait) {
    RoutineHandle handle;
    const std::function<void()> endings[]{
        [&] { handle.Stop(); },
        [&] { runner->StopAllRoutines(); },
        [&] { runner->Object().SetActive(false); },
        [&] { runner->DestroyImmediate(); },
        [&] { runner->Object().DestroyImmediate(); },
    };
    for (const auto& ending : endings) {
        // A fresh runner, as the ending before may have disabled or destroyed the last one.
        runner = Add<Runner>();
        frames.clear();
        handle = runner->StartRoutine(Count(ending));
        Step(4);
        EXPECT_EQ(frames.size(), 2);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(RoutineTest, AnExceptionReachesTheOuterRoutineAndThenTheLog) {
    runner->StartRoutine(Recover());
    Step(4);
    EXPECT_THAT(frames, ElementsAre(1));
    EXPECT_EQ(log.Take("Tripped"), 1);
}

}  // namespace
}  // namespace Praxim
