/*
 * Checks which audio sources sound, and when, for named clips, direct plays, queued clips,
 * ambience, footsteps and fetched voices. Many tests act on the shared AudioManager and then read
 * the names of the playing clips in channel order, so an expected list says both what sounds and
 * in which order of channels. The footstep test watches the two sources of its own walker instead.
 * Voices arrive some time after they are asked for, so those tests run with a server and step
 * until a callback or a state shows that the clip has come.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "framework/player/control/PlayerController.h"
#include "framework/scene/audio/AudioClipCatalog.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/audio/FootstepAudio.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/ServerTest.h"

namespace Praxim {

namespace {

AudioManager& Audio() {
    return AudioManager::Instance();
}

AudioManager::Clip Sound(const std::string& name) {
    return Resources::Load<AudioClip>("Sounds/" + name);
}

/// The clips that sound, in the order of their channels.
std::vector<std::string> Sounding() {
    std::vector<std::string> names;
    for (const auto& source : Audio().GetComponentsInChildren<AudioSource>()) {
        if (source->IsPlaying()) names.push_back(source->Clip()->Name());
    }
    return names;
}

using testing::ElementsAre;
using testing::IsEmpty;
using AudioTest = FrameworkTest;

TEST_F(AudioTest, ThePackagedCatalogueIsReadAtTheFirstSoundAndHasEverySoundThatIsPlayedByName) {
    // A frame alone does not bring the catalogue into being; the first PlayClipByName in the loop
    // does.
    Step();
    EXPECT_FALSE(AudioClipCatalog::Exists());
    for (const char* name : {"AnswerCorrect", "BadGame", "ButtonClick", "Combo1", "Correct", "CorrectDouble",
                             "FinishGame", "FinishGamePerfect", "Incorrect", "ModuleSwoop", "NextQuestion",
                             "QuickAnswer", "RankAlternativeDrag", "Stamp", "StartModule", "UnlockScenario", "Wiki"}) {
        const auto source = Audio().PlayClipByName(name);
        ASSERT_TRUE(source) << name;
        // Frees the channel for the next name. Seventeen names are tried, while a later test finds
        // no free source after seven sounding clips.
        source->Stop();
    }
    // Names are case-sensitive: "Correct" was found in the loop, "correct" is not.
    EXPECT_FALSE(Audio().PlayClipByName("correct"));
}

TEST_F(AudioTest, TheFirstEntryOfANameCounts) {
    // The first entry has no name and goes by its clip's, Pop. The second claims the same name for
    // another clip, so the volume of 0.5 tells which one was kept.
    WriteResource("Twice.xml", R"(<AudioCollectionAsset><clipEntries>
        <AudioClipEntry audioClip="Sounds/Pop" volume="0.5"/><AudioClipEntry name="Pop" audioClip="Sounds/Tap"/>
        </clipEntries></AudioCollectionAsset>)");
    Markup::Create("<Object><AudioClipCatalog audioAssetCollections='Twice'/></Object>");
    EXPECT_EQ(log.Take("Multiple registrations on name: Pop"), 1);
    EXPECT_EQ(Audio().PlayClipByName("Pop")->Volume(), 0.5f);
}

TEST_F(AudioTest, MutingSilencesNamedSoundsAndButtons) {
    const auto button = Markup::Create("<Object><Button/><UIButtonSoundEffect/></Object>")->GetComponent<Button>();
    Audio().MuteAll = true;
    button->Click();
    Audio().PlayClipByName("Correct");
    EXPECT_THAT(Sounding(), IsEmpty());

    Audio().MuteAll = false;
    // Only this click sounds. The click and the named sound made while muted were dropped, not
    // held back until the mute ended.
    button->Click();
    EXPECT_THAT(Sounding(), ElementsAre("Tap"));
}

TEST_F(AudioTest, RefusesAClipThatHasJustBegunOrMustBeAloneOrFindsNoChannel) {
    const auto clip = Sound("Fanfare");
    int completed = 0;
    // Counts completions. It is handed to both the accepted and the refused call, so the final
    // count also shows that a refused call does not report one.
    const Action count{this, [&] { ++completed; }};
    EXPECT_TRUE(Audio().Play(clip, 1, false, false, false, count));
    EXPECT_FALSE(Audio().Play(clip, 1, false, false, false, count));
    // Long enough that the clip no longer counts as just begun, yet short enough that it still
    // sounds. The next call is therefore refused for its fourth argument alone, and the same clip
    // is accepted without it.
    StepSeconds(0.4);
    EXPECT_FALSE(Audio().Play(clip, 1, false, true));
    EXPECT_TRUE(Audio().Play(clip));

    // The fifth argument lets the same clip start five times in one frame, where the check for a
    // clip just begun would refuse it. With the two already sounding that makes seven, and the
    // next clip finds no channel.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Audio().Play(clip, 1, false, false, true));
    EXPECT_FALSE(Audio().Play(Sound("Tap")));
    EXPECT_EQ(log.Take("No free audio sources"), 1);

    // Stops every source that plays the clip, all seven of them.
    Audio().Stop(clip);
    EXPECT_THAT(Sounding(), IsEmpty());
    // By now the clip would have ended by itself. The count of 1 shows that stopping early neither
    // loses the completion nor doubles it.
    StepSeconds(clip->Length());
    EXPECT_EQ(completed, 1);
}

TEST_F(AudioTest, QueuedSoundsWaitForAllButTheAmbience) {
    Audio().PlayAmbience(Sound("Whoosh"));
    // Waiting for all channels leaves the ambience out; otherwise "Right" would wait for "Whoosh".
    // "Wrong" waits in turn until "Right" has ended.
    Audio().AfterChannel(AudioManager::AllChannels, Sound("Right"));
    Audio().AfterChannel(AudioManager::AllChannels, Sound("Wrong"));
    Step(2);
    EXPECT_THAT(Sounding(), ElementsAre("Whoosh", "Right"));
    StepSeconds(Sound("Right")->Length() + 0.1);
    EXPECT_THAT(Sounding(), ElementsAre("Whoosh", "Wrong"));
}

TEST_F(AudioTest, AFadeOutStopsItsOwnAmbienceButNotTheNext) {
    Audio().PlayAmbience(Sound("Whoosh"));
    Audio().FadeOutAmbiance(0.5f);
    // Starts while the half-second fade of "Whoosh" is still running. If that fade acted on
    // whatever ambience is current, it would stop "Star" when it ran out.
    Audio().FadeInAmbiance(Sound("Star"), 0.2f);
    // Outlasts both fades, the 0.5 seconds out and the 0.2 seconds in.
    StepSeconds(1);
    EXPECT_THAT(Sounding(), ElementsAre("Star"));
    Audio().FadeOutAmbiance(0.5f);
    StepSeconds(0.6);
    EXPECT_THAT(Sounding(), IsEmpty());
}

/// Moves by a set distance every frame, as a controller would report it.
struct Walker : Component, IDeltaPosition {
    // Distance for this frame only, not since the start: at a speed of 1.4 and a frame of 0.02
    // seconds it is 0.028 m.
    Vector3 DeltaPosition() const override { return {0, 0, speed * Time::DeltaTime()}; }
    float speed = 0;
};

TEST_F(AudioTest, StepsSoundFootAfterFootAsFarApartAsTheStepsAndOnceSoftlyOnStopping) {
    const auto walker = Markup::Create(R"(<Object name="Walker">
        <Object id="left" name="Left foot"><AudioSource/></Object><Object id="right" name="Right foot"><AudioSource/></Object>
        <FootstepAudio footStepsSounds="Sounds/Step1, Sounds/Step2, Sounds/Step3" audioSourceLeftFoot="@left:AudioSource"
          audioSourceRightFoot="@right:AudioSource"/></Object>)");
    const Ref<Walker> legs = walker->AddComponent<Walker>();
    const Ref<AudioSource> left = walker->Find("Left foot")->GetComponent<AudioSource>();
    const Ref<AudioSource> right = walker->Find("Right foot")->GetComponent<AudioSource>();
    struct Heard {
        std::string foot;
        float volume;
    };
    std::vector<Heard> heard;
    // Steps frames and notes a foot each time its source goes from silent to playing, with the
    // volume at that moment. The flags start from the present state, so a sound already under way
    // is not counted as a new step. At least one frame is stepped for any time above zero.
    const auto listen = [&](double seconds) {
        bool wasLeft = left->IsPlaying(), wasRight = right->IsPlaying();
        for (double t = 0; t < seconds; t += Time::DeltaTime()) {
            Step();
            if (left->IsPlaying() && !wasLeft) heard.push_back({"left", left->Volume()});
            if (right->IsPlaying() && !wasRight) heard.push_back({"right", right->Volume()});
            wasLeft = left->IsPlaying();
            wasRight = right->IsPlaying();
        }
    };
    Step();
    // 1.4 m a second for two seconds: a step every 0.35 m, the first on the right foot.
    legs->speed = 1.4f;
    listen(2);
    // 2 seconds at 1.4 m make 2.8 m, and 2.8 / 0.35 = 8 steps. Seven are accepted too, as the
    // eighth falls right at the end of the time.
    ASSERT_GE(heard.size(), 7u);
    EXPECT_LE(heard.size(), 8u);
    for (size_t i = 0; i < heard.size(); ++i) {
        // Even entries are the right foot, which begins, and odd ones the left.
        EXPECT_EQ(heard[i].foot, i % 2 ? "left" : "right") << i;
        EXPECT_EQ(heard[i].volume, 1);
    }

    // Stopping in silence: one soft step. Stopping while a step still sounds: none.
    while (left->IsPlaying() || right->IsPlaying()) Step();
    heard.clear();
    legs->speed = 0;
    listen(1);
    ASSERT_EQ(heard.size(), 1u);
    // The closing step is softer than the volume of 1 that the walking steps have.
    EXPECT_FLOAT_EQ(heard[0].volume, 0.2f);
    heard.clear();
    legs->speed = 1.4f;
    // Goes frame by frame and ends on the frame in which a step begins, so that its sound is still
    // playing when the speed drops to 0. The limit of 100 frames keeps a missing step from hanging
    // the test.
    for (int frame = 0; frame < 100 && heard.empty(); ++frame) listen(0.001);
    ASSERT_EQ(heard.size(), 1u);
    legs->speed = 0;
    listen(1);
    EXPECT_EQ(heard.size(), 1u) << "the step that still sounds is the stop";
}

TEST_F(AudioTest, TheDialogMixerTakesTheDialogsVoiceAlone) {
    const auto voices = std::make_shared<AudioMixerGroup>();
    Audio().SetDialogMixer(voices);
    const std::vector<Ref<AudioSource>> sources = Audio().GetComponentsInChildren<AudioSource>();
    ASSERT_GT(sources.size(), 1u);
    EXPECT_EQ(Audio().GetDialogAudioSource().OutputAudioMixerGroup(), voices);
    // Starts at 1 because the first source is taken to be the dialog's own voice, which was
    // checked just above.
    for (size_t channel = 1; channel < sources.size(); ++channel) {
        EXPECT_EQ(sources[channel]->OutputAudioMixerGroup(), nullptr) << channel;
    }
    // A null group takes the routing off again.
    Audio().SetDialogMixer(nullptr);
    EXPECT_EQ(Audio().GetDialogAudioSource().OutputAudioMixerGroup(), nullptr);
}

TEST(VoiceNames, MatchInAnyCaseButForACapitalEnding) {
    // The audio name may add one capital letter to the node's: "D1F2M" fits "d1f2", but "D1F2m"
    // does not. A capital at the end of the node's name may be absent from the audio name, as in
    // "D1F2K" and "D1F2". Two different marks do not match, and a mark with no name before it does
    // not match an empty name.
    for (const auto& [node, audio, matches] :
         std::initializer_list<std::tuple<const char*, const char*, bool>>{{"D1F2", "d1f2", true},
                                                                           {"d1f2", "D1F2M", true},
                                                                           {"D1F2K", "D1F2", true},
                                                                           {"D1F2", "D1F2m", false},
                                                                           {"D1F2K", "D1F2M", false},
                                                                           // A marked name is not looked for under
                                                                           // the line's own mark.
                                                                           {"D1F2MK", "D1F2M", false},
                                                                           {"M", "", false}}) {
        EXPECT_EQ(AudioClipCatalog::DialogNodeNameMatches(node, audio), matches) << node << " " << audio;
    }
}

class VoiceTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        AwaitMoment();
    }
};

TEST_F(VoiceTest, APhraseDoesNotLoopAfterAnotherSoundBorrowedItsChannel) {
    // Asks for 40 seconds of a short sound, so its source has to repeat. The phrase then takes
    // over that channel.
    Audio().PlayForSeconds(Sound("Tap"), 40);
    bool started = false;
    Audio().PlayDialogPhrase("fire-alarm", AudioManager::FilterSet::Telephone, 0, {this, [&] { started = true; }});
    // True from the request on, before the clip has arrived and begun.
    EXPECT_TRUE(Audio().IsPlayingDialogPhrase());
    ASSERT_TRUE(StepUntil([&] { return started; }));
    EXPECT_THAT(Sounding(), ElementsAre("fire-alarm"));
    EXPECT_TRUE(Audio().GetDialogAudioSource().GetComponent<AudioLowPassFilter>()->Enabled());
    // A loop setting left over from the borrowed channel would keep the phrase going, and this
    // wait would run out after 10 seconds.
    EXPECT_TRUE(StepUntil([] { return !Audio().IsPlayingDialogPhrase(); }, 10));
}

TEST_F(VoiceTest, WhatIsStoppedWhileItIsFetchedNeverPlays) {
    Audio().PlayDialogPhrase("fire-alarm");
    Audio().PlayNarrator("fire-alarm");
    // Makes sure that both clips are still on their way. Were they already there, the stops would
    // test something else.
    ASSERT_TRUE(Audio().IsWaitingForClip());
    Audio().StopDialogPhrase();
    Audio().StopNarrator();
    EXPECT_FALSE(Audio().IsPlayingDialogPhrase());

    bool arrived = false;
    // Asks for the same clip again only to learn when it has arrived. Silence before that moment
    // would prove nothing, and the five further frames give a late start its chance to show.
    AudioClipCatalog::TryGetDialogClip("fire-alarm", {this, [&] { arrived = true; }});
    ASSERT_TRUE(StepUntil([&] { return arrived; }));
    Step(5);
    EXPECT_THAT(Sounding(), IsEmpty());
}

}  // namespace

}  // namespace Praxim
