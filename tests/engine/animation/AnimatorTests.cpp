/*
 * Plays markup-built clips on a cloned UI object and checks what they leave on its rect, its image
 * and its active flag. MakeBubble hands out a live animator, SetTrigger starts a clip by name, and
 * Step runs frames of 1/60 s before the values are read. Bad keys need no animator at all, since
 * they throw while the markup is read.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

struct Animating : EngineTest {
    Ref<Animator> MakeBubble() {
        const auto original = Markup::Create(R"xml(
            <Object id="bubble" rect="center 100 100 0 50" active="false">
              <Animator initial="Idle">
                <clips>
                  <AnimationClip name="Idle" loop="true">
                    <tracks><AnimationTrack property="OffsetY" keys="0 0, 1 20, 2 0"/></tracks>
                  </AnimationClip>
                  <AnimationClip name="Pop" onEnd="@bubble.active(false)">
                    <tracks>
                      <AnimationTrack property="Scale" keys="smooth 0 1, 0.5 2"/>
                      <AnimationTrack target="@face" property="Color" colors="0 #FFF, 1 #F000"/>
                    </tracks>
                  </AnimationClip>
                  <AnimationClip name="Blink" minDuration="0.5" next="Idle"/>
                  <AnimationClip name="Broken"><tracks><AnimationTrack property="Alpha" keys="0 1, 1 0"/></tracks></AnimationClip>
                </clips>
              </Animator>
              <Object id="face"><Image/></Object>
            </Object>)xml");
        // The tests read the clone, so @face and @bubble have to lead to the clone's own objects
        // and not to the original's.
        const auto bubble = original->Clone();
        bubble->SetActive(true);
        return bubble->GetComponent<Animator>();
    }
};

TEST_F(Animating, ATriggerInterruptsTheIdleLoopAndItsClipEndsWithAnEvent) {
    const auto animator = MakeBubble();
    const RectTransform& rect = animator->GetRectTransform();
    // 150 frames are 2.5 s, which is 0.5 s into the second round of the 2 s loop: an offset of 10
    // on top of the resting 50.
    Step(150);
    EXPECT_NEAR(rect.AnchoredPosition().y, 60, 0.01f);

    animator->SetTrigger("Pop");
    // A quarter of a second is half of the Scale track, where the smooth curve passes 1.5. The
    // offset of Idle is dropped at once.
    Step(15);
    EXPECT_NEAR(rect.AnchoredPosition().y, 50, 0.01f);
    EXPECT_NEAR(rect.LocalScale().x, 1.5f, 0.01f);
    animator->SetEnabled(false);
    Step(100);
    EXPECT_NEAR(rect.LocalScale().x, 1.5f, 0.01f);

    animator->SetEnabled(true);
    // 15 frames before the pause and 46 after it make just over 1 s, the end of the Color track;
    // the disabled frames do not count.
    Step(46);
    // Inactive::Include is needed because onEnd has switched the bubble off by now.
    EXPECT_EQ(animator->GetComponentInChildren<Image>(Inactive::Include)->GetColor(), Color(1, 0, 0, 0));
    EXPECT_FALSE(animator->Object().ActiveSelf());
}

TEST_F(Animating, GoesOnToTheNextClipAndReportsFaultsOnce) {
    const auto animator = MakeBubble();
    animator->SetTrigger("Blink");
    animator->SetTrigger("Unknown");
    EXPECT_EQ(log.Take("Unknown"), 1);
    Step(20);
    EXPECT_EQ(animator->CurrentClip(), "Blink");
    Step(20);
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    animator->SetTrigger("Broken");
    Step(5);
    EXPECT_EQ(log.Take("NullReference"), 1);
}

TEST_F(Animating, BadKeysAreFaultsOfTheMarkup) {
    // In turn: a key without a value, times that run backwards, a value that is no number and a
    // colour with too few digits.
    for (const std::string keys : {R"(keys="0 1, 1")", R"(keys="1 0, 0 1")", R"(keys="0 x")", R"(colors="0 #12")"}) {
        EXPECT_THROW(Markup::Create("<Object><Animator><clips><AnimationClip><tracks><AnimationTrack " + keys +
                                    "/></tracks></AnimationClip></clips></Animator></Object>"),
                     MarkupException)
            << keys;
    }
}

}  // namespace
}  // namespace Praxim
