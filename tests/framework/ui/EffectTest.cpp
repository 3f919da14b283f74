/*
 * Plays the UI effects through scenes written as markup and looks at what the scene holds after
 * simulated time: particles, sparkles, the screen fader and floating texts. The checks read the
 * scene, not the effects' own state: object counts show that spawned things are gone, text
 * components show which notifications are on screen, and the fader's image shows how dark it is.
 * Time moves only through the step calls, so the waits are chosen to fall between the stages of an
 * effect. Errors that an effect reports without throwing are taken from the log.
 */
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Framework.h"
#include "framework/events/bus/EventBus.h"
#include "framework/ui/effects/BlingBling.h"
#include "framework/ui/effects/BlingMaster.h"
#include "framework/ui/effects/Fader.h"
#include "framework/ui/effects/FloatyNotificationHandler.h"
#include "framework/ui/effects/UIParticleEffectController.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class EffectTest : public ScreenTest {
protected:
    EffectTest() : ScreenTest(&RegisterFramework) {}

    // How much the fader hides: the image's own alpha times the alpha that the canvas groups leave
    // it. A switched-off image counts as 0 whatever its colour says, so 1 means that it is shown
    // and fully opaque.
    static float Darkness() {
        const auto image = Fader::Instance().FadeImage();
        return image->Object().ActiveSelf() ? image->GetColor().a * CanvasGroup::EffectOn(image->Object()).Alpha : 0;
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& text : Scenes::FindComponents<Text>()) texts.push_back(text->GetText());
        return texts;
    }
};

TEST_F(EffectTest, ParticlesAppearWhereTheyAreAskedForAndLeaveNothingBehind) {
    Show("<Object template='effects/Particles'/>");
    auto& particles = UIParticleEffectController::Instance();

    for (const char* name : {"StarBurst", "HappySmiley", "AngrySmiley"}) {
        particles.SpawnPredefinedAt(name, {100, 200});
        Step(3);
        EXPECT_GT(Get<ParticleSystem>(name)->ParticleCount(), 0) << name;
        EXPECT_EQ(Get<RectTransform>(name)->Position(), Vector3(100, 200, 0));
    }

    // Counted after the named spawns, so the 20 extra objects come from the next two calls alone.
    const size_t before = Scenes::ObjectCount();
    particles.SpawnFromTo({0, 0}, {300, 300});
    particles.SpawnExplosion(particles.Object().Find("Star"), {100, 100}, 200);
    EXPECT_EQ(Scenes::ObjectCount(), before + 20);

    // With the scale at zero a further burst is spawned. A second later the count must be back at
    // the start value, so these objects have to end as well as the earlier 20.
    particles.GetTransform().SetLocalScale({});
    particles.SpawnFromTo({0, 0}, {300, 300});
    StepSeconds(1);
    EXPECT_EQ(Scenes::ObjectCount(), before);
}

TEST_F(EffectTest, ASparkleFitsItsRectangleAndGoesWhenItHasPlayed) {
    // The badge is 200 by 100 in the bottom left corner, so its centre is (100, 50). The sparkle
    // must sit there and take the badge's size as its emitting shape.
    Show("<Object name='Badge' rect='bottom-left 200 100'/><Object template='effects/Sparkles'/>");
    const RectTransform& badge = *Get<RectTransform>("Badge");
    const auto sparkle = BlingExtensions::BlingMe(badge, BlingParticleName::BlingDotsLarge, EmitType::BoxEdge);
    const auto kept = BlingExtensions::BlingMe(badge, BlingParticleName::BlingDotsSmall, EmitType::EllipsisEdge);
    // Only this sparkle gives up auto-kill. After 2.5 seconds in all its particle system is still
    // there while the other's is gone, which shows that playing to the end is what removes one.
    kept->SetAutoKill(false);
    EXPECT_EQ(sparkle->System()->GetTransform().Position(), Vector3(100, 50, 0));
    EXPECT_EQ(sparkle->System()->Shape.Scale, Vector2(200, 100));
    StepSeconds(0.5);
    EXPECT_GT(sparkle->System()->ParticleCount(), 2);
    StepSeconds(2);
    EXPECT_FALSE(sparkle->System());
    EXPECT_TRUE(kept->System());

    // An unknown particle name gives an empty result instead of throwing, and this single call
    // leaves two log entries that name it.
    EXPECT_FALSE(BlingExtensions::BlingMe(badge, "Glitter", true, EmitType::BoxEdge));
    EXPECT_EQ(log.Take("Particle Glitter"), 2);
}

TEST_F(EffectTest, SparklesFromTheResourcesLastForTheirTime) {
    // Four names are asked for and one does not exist. That one is logged and adds no child, so
    // three children are left to expire; the last argument is their time in seconds, and at 1.1
    // they are gone.
    for (const auto name : {BlingBling::GreenBling, BlingBling::GreenLongBling, BlingBling::StarsBling, {"Missing"}}) {
        BlingBling::SpawnAtPosition({10, 10}, name, 1);
    }
    EXPECT_EQ(log.Take("The particle system of name Missing was not found"), 1);
    EXPECT_EQ(BlingBling::Self().Object().ChildCount(), 3);
    StepSeconds(1.1);
    EXPECT_EQ(BlingBling::Self().Object().ChildCount(), 0);
}

TEST_F(EffectTest, TheFaderGoesDarkAndClearAndCanJumpToDarkAfterwards) {
    // Starts at 0, so the later check for 1 also proves that the callback ran, and ran when the
    // screen was fully dark.
    float whenDark = 0;
    const Promise faded = Fader::Instance().AsPromise({.Type = Fader::FadeType::OutAndIn,
                                                       .Duration = 0.5f,
                                                       .Message = "Later",
                                                       .OnFadedOutCallback = {this, [&] { whenDark = Darkness(); }}});
    bool done = false;
    faded.Then(this, [&] { done = true; }).Done();
    // The half second counts for each direction. At 0.8 the screen has been dark and is clearing,
    // so the callback has run but the promise is open; at 1.3 both halves are over.
    StepSeconds(0.8);
    EXPECT_EQ(whenDark, 1);
    EXPECT_THAT(Texts(), ElementsAre("Later"));
    EXPECT_FALSE(done);
    StepSeconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Fader::Instance().IsFadedOut());
    // The message is emptied at the end, while the text component itself stays in the scene.
    EXPECT_THAT(Texts(), ElementsAre(""));

    Fader::Instance().FadeOutImmediate();
    EXPECT_EQ(Darkness(), 1);
}

TEST_F(EffectTest, AFadeOutOverrulesALongerFadeIn) {
    // The fade in is cut off after five frames, so its callback must never run.
    Fader::Instance().FadeIn(2, "", [] { ADD_FAILURE(); });
    Step(5);
    Fader::Instance().FadeOut(0.2f);
    // Waits beyond the two seconds of the overruled fade. If it were still running underneath, it
    // would have cleared the screen again by now.
    StepSeconds(2.5);
    EXPECT_EQ(Darkness(), 1);
    EXPECT_FALSE(Fader::Instance().IsFadeInProgress());
}

TEST_F(EffectTest, FloatingTextsComeOneByOneOnTheScreenAndLossesSink) {
    Show("<Object template='effects/FloatingTexts'/>");
    EventBus::Publish<FloatyScoreNotification>("Good", 5, EventLocation::Screen(540, 480));
    EventBus::Publish<FloatyScoreNotification>("Bad", -5);
    // Both notifications are already published, but one frame later only the first has a text. The
    // second follows within the next 0.6 seconds.
    Step();
    EXPECT_THAT(Texts(), ElementsAre("<color=#12794A>Good +5</color>"));
    StepSeconds(0.6);
    EXPECT_THAT(Texts(), ElementsAre(testing::_, "<color=#C02B3A>Bad -5</color>"));

    const auto texts = Scenes::FindComponents<Text>();
    // The gain was asked for at height 480 and has risen past 520, while the loss has sunk below
    // 440.
    EXPECT_GT(texts.at(0)->GetTransform().Position().y, 520);
    // A text centred on x 540 would reach half its width beyond it. The centre has to lie further
    // left than that half width, so the right edge stays under 540.
    EXPECT_LT(texts.at(0)->GetRectTransform().WorldRect().Center().x, 540 - texts.at(0)->PreferredWidth() / 2);
    EXPECT_LT(texts.at(1)->GetTransform().Position().y, 440);
    StepSeconds(1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(EffectTest, FloatingTextsWaitForAnInactiveHandlerButNotForADisabledOne) {
    Show("<Object template='effects/FloatingTexts'/>");
    const auto handler = Get<FloatyNotificationHandler>("FloatingTexts");
    // A disabled component loses what is published meanwhile, even though it is enabled again
    // afterwards. Switching off its object instead makes the notification wait.
    handler->SetEnabled(false);
    EventBus::Publish<FloatyNotification>("Dropped");
    handler->SetEnabled(true);
    handler->Object().SetActive(false);
    EventBus::Publish<FloatyNotification>("Kept")->UsingTween(
        [](RectTransform& rect) { return Tweens::Scale(rect, 2, 3); });
    // This second passes while the handler is off and must not use up the text's time.
    StepSeconds(1);

    handler->Object().SetActive(true);
    // The notification's own tween decides how long the text lasts: it is still there after 2.5
    // seconds and gone after 3.5, where the texts with the default movement are gone sooner.
    StepSeconds(2.5);
    EXPECT_THAT(Texts(), ElementsAre("Kept"));
    StepSeconds(1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(EffectTest, AFloatingTextTakesOnlyATemplateWithAShownTextAndWritesItsPlainTextFirst) {
    Show(R"(<Object template='effects/FloatingTexts'/>
      <Object name="Hidden" active="false"><Object name="Label"><Text/></Object></Object>
      <Object name="Both"><Object name="Plain"><Text/></Object><Object name="Rich"><RichText/></Object></Object>)");
    const Ref<SceneObject> both = Scenes::Find("Both");
    // The template is set on the notification that Publish returns, so the text must not be built
    // before Publish is done.
    EventBus::Publish<FloatyNotification>("Both")->UsingPrototype(both);
    EventBus::Publish<FloatyNotification>("Hidden")->UsingPrototype(both->ParentOrNull()->Find("Hidden"));
    EventBus::Publish<FloatyNotification>("Empty")->UsingPrototype(SceneObject::Create("Empty"));
    StepSeconds(0.5);
    // The switched-off template and the one without a text give way to the handler's own.
    EXPECT_THAT(Texts(), UnorderedElementsAre("", "Both", "Hidden", "Empty"));
    // The one empty text in the list above is the Plain of the template itself; its copy says
    // "Both". No Label may turn up, as that would mean the switched-off template had been copied.
    for (const Ref<Text>& text : Scenes::FindComponents<Text>()) EXPECT_NE(text->Object().Name(), "Label");
    // Two rich texts are the template's and its copy's. Both stay empty because the message goes
    // into the plain text.
    EXPECT_EQ(Scenes::FindComponents<RichText>().size(), 2u);
    for (const Ref<RichText>& rich : Scenes::FindComponents<RichText>()) EXPECT_EQ(rich->GetText(), "");
}

}  // namespace

}  // namespace Praxim
