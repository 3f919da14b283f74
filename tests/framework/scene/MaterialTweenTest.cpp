/*
 * Tests components that animate material colours: blinks that pulse, a controller that drives
 * several blinks, and a tween that runs in and out with events. Crated builds a small object tree
 * around the component under test and keeps two of its materials for inspection. Tests then start
 * the component, step time and compare colours, states and the order of the events heard. The last
 * test runs the same kinds of components in a scene template.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/world/Renderers.h"
#include "framework/scene/hover/HoverEffects.h"
#include "framework/scene/materials/Blinks.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "framework/scene/reactions/Reaction.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

MATCHER_P(NearColor, expected, "") {
    // A byte step is 1/255, about 0.0039, so half of that forgives rounding in the animation but
    // still tells neighbouring byte colours apart.
    constexpr float tolerance = 0.002f;
    return std::abs(arg.r - expected.r) < tolerance && std::abs(arg.g - expected.g) < tolerance &&
           std::abs(arg.b - expected.b) < tolerance && std::abs(arg.a - expected.a) < tolerance;
}

// The colour a blink runs to when its markup names none; it has to agree with the component's
// default.
constexpr Color Pulse = {0.518f, 0.133f, 0.416f, 1};

class MaterialTweenTest : public FrameworkTest {
protected:
    /// A crate of two materials, and a lid below it whose material glows, with the component on the crate.
    template <class T>
    Ref<T> Crated(const std::string& component) {
        const auto crate = Markup::Create(R"(
            <Object name="Crate"><MeshFilter primitive="Box"/>
              <MeshRenderer><materials><Material name="Wood" color="#CC993380"/><Material name="Glass pane"
                color="#FFFFFF40"/></materials></MeshRenderer>
              <Object name="Lid"><MeshFilter primitive="Box"/>
                <MeshRenderer><materials><Material name="Paint" color="#CC9933E6" emission="#102030"/></materials>
                </MeshRenderer></Object>
              <Object name="Sticker"><MeshFilter primitive="Box"/>
                <MeshRenderer><materials><Material name="Toon" shader="Toon Ink"/></materials></MeshRenderer></Object>
              )" + component + "</Object>");
        // Each call replaces both materials, so after a second crate is built they belong to the
        // newer one.
        wood = crate->GetComponent<WorldRenderer>()->Materials()[0];
        paint = crate->Find("Lid")->GetComponent<WorldRenderer>()->Materials()[0];
        return crate->GetComponent<T>();
    }

    // The names gather in the heard member as the events are raised, and that member is what the
    // tests read. It is not cleared here, so a second tween would add to the same list.
    std::vector<std::string> Heard(StandardShaderTween& tween) {
        const auto listen = [&](InterfacedEngineEvent& event, std::string name) {
            // The name is captured by value, because the listener runs long after this local
            // function has ended.
            event.AddListener({this, [this, name] { heard.push_back(name); }});
        };
        listen(tween.events.OnAnimateIn, "in");
        listen(tween.events.OnAnimateInCompleted, "in done");
        listen(tween.events.OnAnimateOut, "out");
        listen(tween.events.OnAnimateOutCompleted, "out done");
        return heard;
    }

    std::shared_ptr<Material> wood, paint;
    std::vector<std::string> heard;
};

TEST_F(MaterialTweenTest, AMaterialBlinkPulsesTheColourOneSecondEachWayAndStoppingRestoresIt) {
    const auto blink = Crated<StandardShaderBlink>("<StandardShaderBlink/>");
    const Color paintColor = paint->MainColor();
    Step();
    EXPECT_FALSE(blink->IsBlinking());
    EXPECT_THAT(wood->MainColor(), NearColor(Color::FromBytes(204, 153, 51, 128)));

    blink->StartBlinking();
    StepSeconds(1);
    EXPECT_TRUE(blink->IsBlinking());
    // The pulse replaces red, green and blue and leaves each material its own alpha, here 0x80 or
    // 128.
    EXPECT_THAT(wood->MainColor(), NearColor(Pulse.WithAlpha(128 / 255.0f)));
    EXPECT_THAT(paint->MainColor(), NearColor(Pulse.WithAlpha(paintColor.a)));
    // After 1.5 seconds the colour is on its way back, with red between the pulse's 0.518 and the
    // wood's 0.8.
    StepSeconds(0.5);
    const Color half = wood->MainColor();
    EXPECT_GT(half.r, Pulse.r);
    EXPECT_LT(half.r, 0.8f);

    // Starting again while it blinks does not restart it.
    blink->StartBlinking();
    Step();
    // Red is still rising towards the wood's colour; a restart would have broken that.
    EXPECT_GT(wood->MainColor().r, half.r);

    blink->ToggleBlinking();
    EXPECT_FALSE(blink->IsBlinking());
    // Stopping restores the exact colours at once, without a frame in between, and the wait below
    // shows that nothing changes them afterwards.
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));
    EXPECT_EQ(paint->MainColor(), paintColor);
    StepSeconds(1);
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));

    // A stopped pulse starts again from its beginning.
    blink->ToggleBlinking();
    StepSeconds(1);
    EXPECT_THAT(wood->MainColor(), NearColor(Pulse.WithAlpha(128 / 255.0f)));
}

TEST_F(MaterialTweenTest, TheMaterialsTakenLeaveOutExcludedNamesAndShadersTheDeviceLacks) {
    const auto blink = Crated<StandardShaderBlink>(
        R"(<StandardShaderBlink colorTween="ColorAndAlpha"><excludedMaterials><Material name="Glass"/>
           </excludedMaterials></StandardShaderBlink>)");
    // Of the four materials, "Glass pane" is left out because the excluded "Glass" matches a part
    // of its name, and the one with the shader "Toon Ink" because the device lacks it.
    ASSERT_EQ(blink->TweenedMaterials().size(), 2u);
    EXPECT_EQ(blink->TweenedMaterials()[0], wood);
    EXPECT_EQ(blink->TweenedMaterials()[1], paint);
    // Of the two taken, the paint alone was given an emission.
    EXPECT_EQ(blink->OriginalEmissionColors().size(), 1u);
}

TEST_F(MaterialTweenTest, ABlinkFromTheTargetToAnOverriddenAlphaAndAnEmissionPulse) {
    const auto blink = Crated<StandardShaderBlink>(
        R"(<StandardShaderBlink type="From" overrideMaterialColor="AlphaOnly" materialOverrideColor="#00000033"
             colorTween="ColorAndAlpha" emissionTween="Enabled" targetEmissionColor="#FF0000"/>)");
    // The keyword is switched on before the blink starts, even for the wood, which had no emission
    // of its own. Stopping leaves it on.
    EXPECT_TRUE(wood->IsKeywordEnabled("_EMISSION"));
    blink->StartBlinking();
    Step();
    // With type From the run begins at the pulse, alpha 1 included, and moves towards the
    // material's own colour.
    EXPECT_THAT(wood->MainColor(), NearColor(Pulse));
    StepSeconds(1);
    // The override gives just its alpha, 0x33; its black is ignored, so the wood's red, green and
    // blue remain.
    EXPECT_THAT(wood->MainColor(), NearColor(Color::FromBytes(204, 153, 51, 0x33)));
    EXPECT_THAT(paint->GetColor("_EmissionColor"), NearColor(Color::FromBytes(0x10, 0x20, 0x30)));
    blink->StopBlinking();
    EXPECT_TRUE(wood->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(paint->GetColor("_EmissionColor"), Color::FromBytes(0x10, 0x20, 0x30));
}

TEST_F(MaterialTweenTest, ABlinkWithNothingToPulseSaysSoAtCreationAndAtEveryStart) {
    const auto blink = Crated<StandardShaderBlink>(R"(<StandardShaderBlink colorTween="None"/>)");
    EXPECT_EQ(log.Take("Neither Color nor Emission tween configured on this Blinker"), 1);
    blink->StartBlinking();
    blink->ToggleBlinking();
    // The start and the toggle log one line each: as nothing ever blinks, the toggle tries to
    // start as well.
    EXPECT_EQ(log.Take("Neither Color nor Emission tween configured on this Blinker"), 2);
    StepSeconds(1);
    EXPECT_FALSE(blink->IsBlinking());
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));
}

TEST_F(MaterialTweenTest, AGroupDrivesTheBlinksBelowItAndNeverItself) {
    const auto group = Markup::Create(R"(
        <Object name="Machine"><MultiBlinkController controlsChildBlinkers="true"/>
          <Object name="Lamp"><MeshFilter primitive="Box"/><MeshRenderer/><StandardShaderBlink/></Object>
          <Object name="Belt" active="false"><MeshFilter primitive="Box"/><MeshRenderer/><StandardShaderBlink/></Object>
        </Object>)");
    const auto controller = group->GetComponent<MultiBlinkController>();
    // The controller is put into its own list, and one entry is doubled. A call passed on to its
    // own entry would come back to it without end, so it has to leave itself out.
    controller->blinkers.push_back(controller);
    controller->blinkers.push_back(controller->blinkers.front());
    const auto lamp = group->Find("Lamp")->GetComponent<StandardShaderBlink>();
    Step();
    // Two entries are the blinks found below, the inactive Belt included, and two were added by
    // hand.
    EXPECT_EQ(controller->blinkers.size(), 4u);

    lamp->StartBlinking();
    // One blinking member makes the whole group count as blinking, so the toggle stops it rather
    // than starting the others.
    EXPECT_TRUE(controller->IsBlinking());
    controller->ToggleBlinking();
    EXPECT_FALSE(lamp->IsBlinking());
    EXPECT_FALSE(controller->IsBlinking());
    controller->ToggleBlinking();
    EXPECT_TRUE(lamp->IsBlinking());
}

TEST_F(MaterialTweenTest, ATweenRunsInAndOutWithItsEventsAndAnOutReversesTheWayIn) {
    const auto tween = Crated<StandardShaderTween>(
        R"(<StandardShaderTween duration="2" colorTweenSetting="AlphaOnly" endValues.MaterialColor="#0000FF00"/>)");
    Heard(*tween);
    tween->AnimateIn();
    // The second call comes while the tween already runs in and changes nothing: "in" is heard
    // once.
    tween->AnimateIn();
    StepSeconds(2.1);
    EXPECT_EQ(tween->State(), StandardShaderTween::TransitionState::IsAtEnd);
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "in done"}));
    // Only the alpha follows; the held emission is still switched on.
    EXPECT_THAT(wood->MainColor(), NearColor(Color::FromBytes(204, 153, 51, 0)));
    EXPECT_EQ(paint->GetColor("_EmissionColor"), Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_TRUE(paint->IsKeywordEnabled("_EMISSION"));

    // The way out starts at the end, however long a step is.
    tween->AnimateOut();
    Step();
    EXPECT_LT(wood->MainColor().a, 0.05f);
    StepSeconds(1);
    // Turning round halfway goes on from the current alpha, about a quarter, instead of jumping to
    // either end.
    tween->AnimateIn();
    const float turned = wood->MainColor().a;
    EXPECT_GT(turned, 0.05f);
    Step();
    EXPECT_LT(wood->MainColor().a, turned);
    StepSeconds(2);
    EXPECT_EQ(tween->State(), StandardShaderTween::TransitionState::IsAtEnd);
    // The interrupted way out never raises "out done", and the reversal raises no second "in";
    // just its arrival is reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "in done", "out", "in done"}));
}

TEST_F(MaterialTweenTest, AnInstantTransitionShowsItsEndAndRunsTheCallback) {
    const auto tween = Crated<StandardShaderTween>(R"(<StandardShaderTween endValues.MaterialColor="#FF0000"/>)");
    Heard(*tween);
    int completed = 0;
    // An instant run needs no step: state, colour, both events and the callback are all in place
    // when the call returns.
    tween->AnimateIn(true, {this, [&] { ++completed; }});
    EXPECT_EQ(tween->State(), StandardShaderTween::TransitionState::IsAtEnd);
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "in done"}));
    EXPECT_EQ(completed, 1);
    // By default the end colour gives red, green and blue, and the wood keeps its own alpha of
    // 128.
    EXPECT_EQ(wood->MainColor(), Color(1, 0, 0, 128 / 255.0f));
    tween->AnimateOut(true, nullptr);
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));
    EXPECT_EQ(tween->State(), StandardShaderTween::TransitionState::IsAtStart);
}

TEST_F(MaterialTweenTest, LoopsRunThereAndBackAndAnEndlessLoopStopsAtItsNextReturn) {
    const auto twice = Crated<StandardShaderTween>(
        R"(<StandardShaderTween loopCount="2" loopType="Yoyo" endValues.MaterialColor="#FF0000"/>)");
    Heard(*twice);
    int completed = 0;
    twice->AnimateIn(false, {this, [&] { ++completed; }});
    // Two passes of 0.75 seconds take 1.5, so both are over by now. One goes in and one comes out,
    // each with its events.
    StepSeconds(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "in done", "out", "out done"}));
    // The run ended back at the start, so the callback given for the way in is not called.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(twice->State(), StandardShaderTween::TransitionState::IsAtStart);

    const auto endless = Crated<StandardShaderTween>(
        R"(<StandardShaderTween loopCount="-1" loopType="Yoyo" endValues.MaterialColor="#FF0000"/>)");
    endless->AnimateIn();
    // Two and a half passes: the loop is halfway through its third, on the way in.
    StepSeconds(0.75 * 2.5);
    endless->AnimateOut();
    EXPECT_EQ(log.Take("Tween is looping, cannot interupt unless you stop it."), 1);
    // The loop finishes the pass it is in and the one back, 1.125 seconds in all, so the 1.5
    // stepped next are enough.
    endless->Stop();
    StepSeconds(0.75 * 2);
    EXPECT_EQ(endless->State(), StandardShaderTween::TransitionState::IsAtStart);
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));
    // A further second shows that no new pass begins after the return.
    StepSeconds(1);
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));

    // Stopping a tween at rest restores its colours at once.
    const auto rest = Crated<StandardShaderTween>(R"(<StandardShaderTween endValues.MaterialColor="#FF0000"/>)");
    rest->AnimateIn();
    StepSeconds(1);
    rest->Stop();
    EXPECT_EQ(wood->MainColor(), Color::FromBytes(204, 153, 51, 128));
    EXPECT_EQ(rest->State(), StandardShaderTween::TransitionState::IsAtStart);
}

TEST_F(MaterialTweenTest, TheSetsSpillBlinksAndItsDoorAndParcelAnswerThePointer) {
    log.Allow("Cannot render without");  // the foreman's pin, with no camera here
    const auto effects = Markup::Create(R"(<Object template="set/Effects"/>)");
    // The paths, colours and sizes from here on belong to the template and have to change together
    // with it.
    const auto door = effects->Find("Office door hinge/Office door");
    ASSERT_TRUE(door);
    const auto material = door->GetComponent<WorldRenderer>()->Materials()[0];
    const Color rest = material->MainColor();
    IHoverHandler& pointer = *door->GetComponent<PointerInteractable>();
    pointer.OnPointerEnter({});
    StepSeconds(0.3);
    EXPECT_THAT(material->MainColor(), NearColor(Color::FromHtml("#5AD39B").value()));
    pointer.OnPointerExit({});
    StepSeconds(0.3);
    EXPECT_EQ(material->MainColor(), rest);

    // The parcel swells under the pointer, and its label blinks.
    const auto parcel = effects->Find("Parcel");
    IHoverHandler& swell = *parcel->GetComponent<HoverScaleObject>();
    swell.OnPointerEnter({});
    StepSeconds(0.3);
    // The parcel grows to 1.15 times its size within the 0.3 seconds.
    EXPECT_THAT(parcel->GetTransform().LocalScale().x, testing::FloatNear(1.15f, 0.001f));
    const auto label = effects->Find("Labels/Pick-up label")->GetComponent<GraphicBlinkHoverEffect>();
    IHoverHandler& blink = *label;
    blink.OnPointerEnter({});
    EXPECT_TRUE(label->IsBlinking());
    // Its label asks to pick it up until it is.
    parcel->GetComponent<PickupTrigger>()->ManualTrigger();
    // The check covers the hierarchy, so it holds whether the label itself or an object above it
    // was switched off.
    EXPECT_FALSE(label->Object().ActiveInHierarchy());

    // The wet patch at the spill blinks from the start.
    EXPECT_TRUE(effects->Find("Wet patch")->GetComponent<StandardShaderBlink>()->IsBlinking());
}

}  // namespace
}  // namespace Praxim
