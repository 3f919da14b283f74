/*
 * Checks the easing curves as plain functions, then whole tweens, sequences, and the promises and
 * routines that wait for them. Time moves in two ways: Step and StepSeconds run frames of the
 * engine, sixty a second, while Advance moves one tween at once. The fixture's linear tweens read
 * and write one shared value, and callbacks made by Note add to a list, so a test sees both the
 * number reached and the order of the calls.
 */
#include "engine/scene/AwaitPromise.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

struct Tweening : EngineTest {
    // Reads its start through the getter, so it begins from whatever value holds when it starts.
    // With the linear ease, half the time is half the way, which keeps the expected numbers easy
    // to work out.
    Tween Linear(float end, float duration) {
        return Tweens::To(
                   this, [this] { return value; }, [this](float to) { value = to; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Action Note(std::string text) {
        return {this, [this, text] { notes.push_back(text); }};
    }
    Tween Noted(const Tween& tween) {
        return tween.OnStart(Note("start"))
            .OnStepComplete(Note("step"))
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
    }

    float value = 0;
    std::vector<std::string> notes;
};

TEST(Ease, RunsFromStartToEndWithoutJumps) {
    // Relies on InOutFlash being the last of an unbroken run of numbers; an ease added after it
    // would go untested.
    for (int number = 0; number <= static_cast<int>(Ease::InOutFlash); ++number) {
        const auto ease = static_cast<Ease>(number);
        EXPECT_EQ(Evaluate(ease, 0), 0) << number;
        EXPECT_EQ(Evaluate(ease, 1), 1) << number;
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Evaluate(ease, i / 1000.0f), Evaluate(ease, (i + 1) / 1000.0f), 0.05f) << number << " at " << i;
        }
    }
    // An unset ease gives 1 - 0.5² = 0.75 here, as a quadratic ease-out does.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.58f), 1.1f, 0.001f);
    EXPECT_EQ(Evaluate(Ease::Flash, 0.25f, 4), 1);
    EXPECT_EQ(Evaluate(Ease::Flash, 1, 4, 1), 0);
}

// Values of the standard elastic and back eases (a swing under 1 counts as 1), at 0.05, 0.1, 0.3, 0.6 and 0.9.
TEST(Ease, ElasticAndBackFollowTheirStandardCurves) {
    struct Case {
        Ease ease;
        float amplitude, period;
        std::array<float, 5> values;
    };
    // A period of 0 means 0.3 for the plain in and out curves. OutElastic with a swing of 1 then
    // gives 1 + 2^-0.5 × sin(-30°) = 0.64645 at 0.05. InBack gives 0.1² × (2.70158 × 0.1 -
    // 1.70158) = -0.01431 at 0.1, and OutBack mirrors it at 0.9 with 1.01431.
    for (const auto& [ease, amplitude, period, values] : {
             Case{Ease::InElastic, 1.70158f, 0, {0.00234f, 0.00195f, 0.00541f, 0.04327f, 0.34614f}},
             Case{Ease::InElastic, 2.5f, 0.2f, {-0.00316f, -0.00195f, -0.00781f, 0.0625f, -0.5f}},
             Case{Ease::OutElastic, 1.70158f, 0, {1.48952f, 1.84614f, 0.875f, 0.98438f, 0.99805f}},
             Case{Ease::OutElastic, 1, 0, {0.64645f, 1.25f, 0.875f, 0.98438f, 0.99805f}},
             Case{Ease::OutElastic, 0.5f, 0.4f, {0.5f, 1, 1, 1.01562f, 1}},
             Case{Ease::OutElastic, 2.5f, 0.2f, {2.62019f, 1.5f, 1.125f, 0.98438f, 1.00195f}},
             Case{Ease::InOutElastic, 1.70158f, 0, {0.00098f, -0.00231f, -0.00372f, 1.17632f, 0.99701f}},
             Case{Ease::InOutElastic, 2.5f, 0.2f, {-0.00098f, 0.00195f, 0.03125f, 0.875f, 0.99805f}},
             Case{Ease::InBack, 1.70158f, 0, {-0.00392f, -0.01431f, -0.0802f, -0.02903f, 0.59117f}},
             Case{Ease::OutBack, 1.70158f, 0, {0.21941f, 0.40883f, 0.90713f, 1.09935f, 1.01431f}},
             Case{Ease::InOutBack, 1.70158f, 0, {-0.01118f, -0.03752f, -0.07883f, 0.91007f, 1.03752f}},
         }) {
        int at = 0;
        for (const float time : {0.05f, 0.1f, 0.3f, 0.6f, 0.9f}) {
            EXPECT_NEAR(Evaluate(ease, time, amplitude, period), values[at++], 1e-4f)
                << static_cast<int>(ease) << " with " << amplitude << " at " << time;
        }
    }
}

TEST_F(Tweening, ReadsItsStartAfterTheDelayAndEndsOnTheExactFrame) {
    // The delay lasts 15 frames, so after 14 nothing has started and the start can still change to
    // 4. At frame 30 the tween is half through its half second: 4 + 6 / 2 = 7. Frame 45 is the
    // end, exactly 10.
    const Tween tween = Noted(Linear(10, 0.5f).SetDelay(0.25f));
    const Promise promise = tween.AsPromise();
    Step(14);
    EXPECT_TRUE(notes.empty());
    value = 4;
    Step(16);
    EXPECT_NEAR(value, 7, 1e-4);
    Step(15);
    EXPECT_EQ(value, 10);
    EXPECT_THAT(notes, ElementsAre("start", "step", "complete", "kill"));
    EXPECT_TRUE(!tween.IsActive() && tween.IsComplete() && promise.IsResolved() && tween.AsPromise().IsResolved());
}

TEST_F(Tweening, LoopsRestartReturnOrAddUp) {
    // After 1.25 seconds the second loop is a quarter done: Restart stands at 1, Yoyo at 4 - 1 = 3
    // and Incremental, which goes on from 4, at 5. The long advance stops at the end of the second
    // loop.
    for (const auto& [type, during, after] :
         {std::tuple(LoopType::Restart, 1, 4), {LoopType::Yoyo, 3, 0}, {LoopType::Incremental, 5, 8}}) {
        value = 0;
        const Tween tween = Linear(4, 1).SetLoops(2, type);
        tween.Advance(1.25f);
        EXPECT_FLOAT_EQ(value, during);
        tween.Advance(100);
        EXPECT_FLOAT_EQ(value, after);
    }
}

TEST_F(Tweening, EmptyAndZeroLengthOnesFinishAtTheNextUpdate) {
    Tweens::NewSequence(this).OnComplete(Note("empty"));
    Linear(3, 0).OnComplete(Note("zero"));
    // A loop without end or length must not hang the update. Complete has no last loop to jump to,
    // so the tween plays on.
    const Tween endless = Linear(3, 0).SetLoops(-1);
    EXPECT_EQ(value, 0);
    Step();
    EXPECT_EQ(value, 3);
    EXPECT_THAT(notes, ElementsAre("empty", "zero"));
    endless.Complete();
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(Tweening, RelativeFromRetargetedAndCustomPath) {
    value = 2;
    // The relative end is 2 + 8 = 10, and From swaps the two ends and sets value at once, so
    // halfway is 6.
    const Tween from = Linear(8, 1).SetRelative().From();
    EXPECT_EQ(value, 10);
    from.Advance(0.5f);
    EXPECT_EQ(value, 6);
    // Keeps the start of 10 and begins its time again: one second of two is halfway to 30.
    from.ChangeEndValue(30, 2).Advance(1);
    EXPECT_EQ(value, 20);
    EXPECT_THROW(from.ChangeEndValue(Vector2()), ArgumentException);

    Vector2 point;
    const auto arc = [](Vector2 start, Vector2 end, float t) { return Lerp(start, end, t) + Vector2(0, t * (1 - t)); };
    Tweens::To(
        this, [&] { return point; }, [&](Vector2 to) { point = to; }, {4, 0}, 1, arc)
        .SetEase([](float time, float duration, float, float) { return time / duration; })
        .Advance(0.5f);
    EXPECT_EQ(point, Vector2(2, 0.25f));
}

TEST_F(Tweening, PlaysBackwardsSeeksAndFollowsItsClock) {
    const Tween tween = Noted(Linear(10, 1)).Seek(1).PlayBackwards();
    EXPECT_EQ(value, 10);
    tween.Advance(2);
    EXPECT_EQ(value, 0);
    // Reaching the start backwards neither completes nor kills the tween, so it can be restarted
    // below.
    EXPECT_THAT(notes, ElementsAre("start", "step"));
    EXPECT_TRUE(tween.IsActive() && !tween.IsPlaying());

    Time::SetScale(0);
    tween.Restart();
    Step(6);
    EXPECT_EQ(value, 0);
    tween.SetUnscaledTime();
    Step(6);
    EXPECT_NEAR(tween.ElapsedFraction(), 0.1f, 1e-5);

    // At 7.75 the eighth loop is on its way back with a quarter left, so value is 2.5.
    // SmoothRewind goes from there to the start without the seven loops before, and after half of
    // that quarter second stands at 1.25.
    tween.SetLoops(-1, LoopType::Yoyo).Seek(7.75f).SmoothRewind().Advance(0.125f);
    EXPECT_FLOAT_EQ(value, 1.25f);
}

TEST_F(Tweening, ASequencePlaysItsMembersInOrderInEitherDirection) {
    int joined = 0;
    // The first tween fills 0 to 1, the interval 1 to 2 and the second tween 2 to 3. The joined
    // one starts with the second at 2, waits its delay of 1 and ends at 4, the length of one loop.
    const Sequence sequence = Tweens::NewSequence(this)
                                  .AppendCallback(Note("first"))
                                  .Append(Linear(10, 1).OnComplete(Note("up")))
                                  .AppendInterval(1)
                                  .Append(Linear(20, 1))
                                  .Join(Tweens::FromTo(
                                            this, [&](int to) { joined = to; }, 0, 4, 1)
                                            .SetDelay(1))
                                  .InsertCallback(1.5f, Note("between"));
    sequence.SetLoops(2).SetAutoKill(false);
    EXPECT_EQ(sequence.Duration(false), 4);
    sequence.Advance(2.5f);
    EXPECT_FLOAT_EQ(value, 15);
    // Reaches 4.5, which is 0.5 into the second loop, where the first tween is back at 5.
    sequence.Advance(2);
    EXPECT_FLOAT_EQ(value, 5);
    sequence.Complete();
    EXPECT_EQ(joined, 4);
    sequence.PlayBackwards().Advance(100);
    EXPECT_EQ(value, 0);
    // Two rounds of notes and no third: playing backwards ran no callbacks.
    EXPECT_THAT(notes, ElementsAre("first", "up", "between", "first", "up", "between"));
    EXPECT_THROW(sequence.Append(Linear(1, 1)), InvalidOperationException);
}

TEST_F(Tweening, KillingByTargetRejectsThePromiseUnlessItCompletes) {
    const Promise killed = Noted(Linear(10, 1)).SetTarget(*this).AsPromise();
    Tweens::Kill(*this);
    EXPECT_TRUE(killed.Failure().Is<PromiseCancelledException>());
    EXPECT_THAT(notes, ElementsAre("kill"));
    const Promise completed = Linear(10, 1).SetTarget(*this).AsPromise();
    Tweens::Kill(*this, true);
    EXPECT_TRUE(completed.IsResolved() && value == 10 && !Tweens::IsTweening(*this));
}

TEST_F(Tweening, ItsCallbacksMayRestartKillOrThrow) {
    Tween again;
    again = Linear(1, 1).OnComplete({this, [&] { again.Restart(); }});
    again.Advance(1);
    EXPECT_TRUE(again.IsPlaying());
    // Empties the handle before the kill completes the tween, so that the OnComplete above has
    // nothing to restart.
    again.OnUpdate({this, [&] { std::exchange(again, {}).Kill(true); }}).OnKill(Note("kill")).Advance(0.1f);

    Linear(1, 0).OnComplete([] { throw Exception("in a callback"); }).OnKill(Note("kill"));
    Tweens::FromTo(this, [](float) { throw Exception("in a setter"); }, 0.0f, 1, 1);
    Step(3);
    // Three frames log two errors in all, so a tween whose setter throws is not run again.
    EXPECT_EQ(log.Take("in a callback") + log.Take("in a setter"), 2);
    EXPECT_THAT(notes, ElementsAre("kill", "kill"));
}

TEST_F(Tweening, RunsWhileInactiveAndEndsSilentlyWithItsOwner) {
    const auto object = SceneObject::Create("Card");
    object->SetActive(false);
    const Promise promise = Noted(Tweens::Scale(object->GetTransform(), 2, 1)).AsPromise();
    Step(5);
    EXPECT_GT(object->GetTransform().LocalScale().x, 1);
    object->Destroy();
    StepSeconds(2);
    // The end of the object brings neither "complete" nor "kill", and the promise is cancelled
    // where Kill would reject it.
    EXPECT_THAT(notes, ElementsAre("start"));
    EXPECT_EQ(promise.State(), PromiseState::Cancelled);
}

TEST_F(Tweening, AnObjectCanBeDestroyedFromInsideItsOwnTweenOrPromiseStep) {
    const auto a = SceneObject::Create("A"), b = SceneObject::Create("B"), c = SceneObject::Create("C");
    Tweens::Scale(a->GetTransform(), 2, 0.1f).OnUpdate({a, &SceneObject::DestroyImmediate}).OnComplete(Note("a"));
    Tweens::NewSequence(b)
        .AppendCallback({b, &SceneObject::DestroyImmediate})
        .Append(Tweens::Scale(b->GetTransform(), 2, 0))
        .AppendCallback(Note("b"));
    // The first step destroys c, so the second, which is tied to c, is skipped; Finally is not
    // tied to it and still runs.
    Tweens::Scale(c->GetTransform(), 2, 0.1f)
        .AsPromise()
        .Then(c, &SceneObject::DestroyImmediate)
        .Then(c, Note("c"))
        .Finally(Note("finally"))
        .Done();
    StepSeconds(1);
    EXPECT_FALSE(a || b || c);
    EXPECT_THAT(notes, ElementsAre("finally"));
}

TEST_F(Tweening, PunchesAndShakesSwingBothWaysAndComeToRest) {
    RectTransform& rect = SceneObject::Create("Badge")->GetRectTransform();
    Tweens::PunchScale(rect, Vector3(0.5f), 1);
    Tweens::ShakeRotation(rect, {0, 0, 20}, 1);
    // Two tweens share one property, each keeping to its own axis so that neither undoes the
    // other.
    Tweens::SizeDelta(rect, Axis::Horizontal, 300, 1);
    Tweens::SizeDelta(rect, Axis::Vertical, 50, 0.5f);
    std::set<float> scales, turns;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        scales.insert(rect.LocalScale().x);
        turns.insert(rect.LocalRotation().z);
    }
    EXPECT_TRUE(*scales.begin() < 0.7f && *scales.rbegin() > 1.3f && *turns.begin() < 0 && *turns.rbegin() > 0);
    EXPECT_EQ(rect.LocalScale(), Vector3(1));
    EXPECT_EQ(rect.LocalEulerAngles(), Vector3());
    EXPECT_EQ(rect.SizeDelta(), Vector2(300, 50));
}

struct Waiter : Component {
    Routine Run(Tween tween, PromiseOf<int> answer) {
        co_await tween;
        stage = 1;
        stage = co_await answer;
        // The rejected promise ends the routine here, so stage stays at 7 and does not become -1.
        co_await Promise::Rejected(Exception("refused"));
        stage = -1;
    }
    int stage = 0;
};

TEST_F(Tweening, ARoutineAwaitsTweensAndPromises) {
    const auto waiter = Add<Waiter>();
    const PromiseOf<int> answer;
    waiter->StartRoutine(waiter->Run(Linear(1, 0.5f), answer));
    StepSeconds(0.4);
    EXPECT_EQ(waiter->stage, 0);
    StepSeconds(0.4);
    EXPECT_EQ(waiter->stage, 1);
    answer.Resolve(7);
    Step();
    EXPECT_EQ(waiter->stage, 7);
    EXPECT_EQ(log.Take("refused"), 1);
}

}  // namespace
}  // namespace Praxim
