/*
 * Plays generated tones through the audio components and measures the peak, frequency and spectrum
 * of what comes out. Most tests use a fixture that steps the engine by hand: they change a
 * setting, then call Listen, which lets the change settle before it records. One test instead
 * starts its own engine and sleeps while the audio thread pulls the samples. Since the tones have
 * a known amplitude of 0.4, expected levels follow from simple products of the volumes involved.
 */
#include <thread>

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TestMedia.h"

namespace Praxim {
namespace {

/// One second at an amplitude of 0.4.
std::string Tone(int hertz, std::string_view extension = ".wav") {
    // The sample rate here differs from the 48000 Hz that the spectrum test counts its bins by, so
    // the tones are also resampled on their way out.
    return RenderMedia(fmt::format("-f lavfi -i aevalsrc=0.4*sin({}*2*PI*t):d=1:s=44100", hertz), extension);
}

class AudioTest : public EngineTest {
protected:
    Ref<AudioSource> Play(std::string bytes) {
        const auto source = Add<AudioSource>();
        // Bytes that cannot be read as a sound throw FormatException here, before anything plays;
        // the test of damaged sounds catches that around its call to Play.
        source->SetClip(AudioClip::FromBytes(std::move(bytes)));
        source->Play();
        return source;
    }

    /// A fifth of a second, once the last change has settled.
    const SoundRecorder& Listen() {
        Step(2);
        // A new recorder replaces the old one, so the returned reference and `recorder` both
        // describe the latest window only. Tests use this to read the frequency and then the peak
        // of the same window. Each call also moves playing sounds on by over a fifth of a second.
        recorder.emplace();
        StepSeconds(0.2);
        return *recorder;
    }

    std::optional<SoundRecorder> recorder;
};

TEST_F(AudioTest, PlaysEachFormatToItsEnd) {
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        SCOPED_TRACE(extension);
        const auto source = Play(Tone(500, extension));
        // Taken before Listen, so that the time spent listening counts towards the second the
        // sound should last.
        const double start = Time::Now();
        EXPECT_NEAR(source->Clip()->Length(), 1, 0.06);
        EXPECT_NEAR(Listen().Frequency(), 500, 6);
        EXPECT_NEAR(recorder->Peak(), 0.4, 0.04);
        ASSERT_TRUE(StepUntil([&] { return !source->IsPlaying(); }));
        EXPECT_NEAR(Time::Now() - start, 1, 0.06);
        EXPECT_EQ(Listen().Peak(), 0);
    }
}

TEST_F(AudioTest, SamplesFollowVolumePitchAndLoop) {
    const auto source = Play(Tone(500, ".ogg"));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->SetPitch(2);
    StepSeconds(2.1);
    // At double pitch, 2.1 seconds play 4.2 seconds of sound; four whole loops of one second drop
    // out and leave 0.2.
    EXPECT_NEAR(source->Time(), 0.2, 0.04);
    EXPECT_NEAR(Listen().Frequency(), 1000, 11);
    EXPECT_NEAR(recorder->Peak(), 0.2, 0.02);

    source->SetMuted(true);
    EXPECT_EQ(Listen().Peak(), 0);
    source->SetLoop(false);
    // Muting does not stop the source. Once looping is off, what remains of the pass takes at most
    // 1 ÷ 2 = 0.5 seconds at this pitch, within the limit of 0.6.
    EXPECT_TRUE(StepUntil([&] { return !source->IsPlaying(); }, 0.6));
}

TEST_F(AudioTest, SourcesAddUpToTheLimitAndEndWithTheirObjects) {
    const std::string tone = Tone(500);
    const Ref<AudioSource> sources[] = {Play(tone), Play(tone), Play(tone)};
    // The three tones start together and are in phase, so they add up to 1.2, which is cut off at
    // 1. The three windows in this test take about 0.7 seconds in all, so the one-second tones
    // need no loop.
    EXPECT_EQ(Listen().Peak(), 1);
    sources[0]->Object().Destroy();
    EXPECT_NEAR(Listen().Peak(), 0.8, 0.01);
    sources[1]->Object().SetActive(false);
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.01);
}

TEST_F(AudioTest, PausesResumesAndSeeks) {
    const auto source = Play(Tone(500));
    source->Stop();
    // A time set while stopped is where the next Play begins: 0.5 plus 0.1 seconds played gives
    // the 0.6 checked below, and the pause in between adds nothing.
    source->SetTime(0.5f);
    source->Play();
    StepSeconds(0.1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Listen().Peak(), 0);
    source->Play();
    EXPECT_NEAR(source->Time(), 0.6, 0.02);
    // Play on a source that is already playing starts it over, unlike Play after a pause, which
    // resumes.
    source->Play();
    EXPECT_EQ(source->Time(), 0);
    // Five seconds lies past the end of a one-second clip, so seeking there ends playback.
    source->SetTime(5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, FiltersActWhileEnabled) {
    const auto source = Play(Tone(1000));
    source->SetLoop(true);
    const auto highPass = source->Object().AddComponent<AudioHighPassFilter>();
    const auto lowPass = source->Object().AddComponent<AudioLowPassFilter>();
    // With their initial cutoffs, both filters leave a 1000 Hz tone as it is.
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.01);
    highPass->SetCutoff(8000);
    EXPECT_LT(Listen().Peak(), 0.01);
    highPass->SetEnabled(false);
    lowPass->SetCutoff(1000);
    // A tone right at the cutoff is lowered by 3 dB: 0.4 ÷ √2 is about 0.283. The high-pass filter
    // had to be disabled first, as it would have silenced the tone.
    EXPECT_NEAR(Listen().Peak(), 0.283, 0.01);
    lowPass->Destroy();
    source->Object().AddComponent<AudioDistortionFilter>();
    EXPECT_GT(Listen().Peak(), 0.6);
}

TEST_F(AudioTest, SpectrumPeaksInTheBinOfTheToneAfterTheFilters) {
    // Bin k holds k × 48000 ÷ (2 × bins) Hz: 3000 Hz is bin 32 of 256 and bin 8 of 64.
    const auto source = Play(Tone(3000));
    source->SetLoop(true);
    Listen();
    for (const auto& [size, bin] : {std::pair(256, 32), std::pair(64, 8), std::pair(128, 16)}) {
        for (const int channel : {0, 1}) {
            SCOPED_TRACE(fmt::format("{} bins, channel {}", size, channel));
            std::vector<float> bins(size);
            source->GetSpectrumData(bins, channel, FftWindow::BlackmanHarris);
            EXPECT_EQ(std::ranges::max_element(bins) - bins.begin(), bin);
            // The bins are scaled so that a tone shows its own amplitude. The window spreads it
            // over neighbouring bins, but four bins away almost nothing may be left.
            EXPECT_NEAR(bins[bin], 0.4, 0.02);
            EXPECT_LT(bins[bin - 4], 0.001);
            EXPECT_LT(bins[bin + 4], 0.001);
        }
    }

    // What the listener hears is quieter; the source's own spectrum is not.
    std::vector<float> bins(256);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Listen().Peak(), 0.2, 0.01);
    source->GetSpectrumData(bins, 0, FftWindow::BlackmanHarris);
    EXPECT_NEAR(bins[32], 0.4, 0.02);
    // The volume is static and belongs to no listener object, so it is put back by hand.
    AudioListener::SetVolume(1);

    source->Object().AddComponent<AudioLowPassFilter>()->SetCutoff(1000);
    // Called for the time it steps, not for its recording: the spectrum has to come from samples
    // played after the filter was added.
    Listen();
    source->GetSpectrumData(bins, 0, FftWindow::BlackmanHarris);
    // The tone is at three times the cutoff, where a second-order filter lets through about 1 ÷ 3²
    // = 1/9.
    EXPECT_NEAR(bins[32], 0.4f / 9, 0.01);
    source->SetVolume(0.5f);
    Listen();
    source->GetSpectrumData(bins, 0, FftWindow::Rectangular);
    // Unlike the listener's volume, the source's own volume does show in its spectrum, so the
    // ninth is now of 0.2.
    EXPECT_NEAR(bins[32], 0.2f / 9, 0.01);

    source->Stop();
    // The buffer still holds the last spectrum, so this also shows that a stopped source
    // overwrites it with zeros.
    source->GetSpectrumData(bins, 0, FftWindow::BlackmanHarris);
    EXPECT_EQ(*std::ranges::max_element(bins), 0);
    // The size of 100 is not a power of two, channel 2 is past the two that exist, and 512 is a
    // power of two but larger than accepted. The arguments are checked even though the source is
    // stopped.
    std::vector<float> odd(100);
    EXPECT_THROW(source->GetSpectrumData(odd, 0, FftWindow::BlackmanHarris), ArgumentException);
    EXPECT_THROW(source->GetSpectrumData(bins, 2, FftWindow::BlackmanHarris), ArgumentOutOfRangeException);
    std::vector<float> large(512);
    EXPECT_THROW(source->GetSpectrumData(large, 0, FftWindow::BlackmanHarris), ArgumentException);
}

TEST_F(AudioTest, PlaysOnWhileTimeIsStopped) {
    const auto source = Play(Tone(500));
    Time::SetScale(0);
    // Sound runs on unscaled time, so with the clock stopped the source still moves on by the full
    // half second.
    StepSeconds(0.5);
    EXPECT_NEAR(source->Time(), 0.5, 0.03);
    EXPECT_NEAR(Listen().Frequency(), 500, 6);
    EXPECT_TRUE(source->Clip()->IsLoaded());
}

TEST_F(AudioTest, DamagedSoundsAreRefusedOrEndEarly) {
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        const std::string tone = Tone(500, extension);
        EXPECT_THROW(AudioClip::FromBytes(tone.substr(0, 30)), FormatException) << extension;

        std::string scrambled = tone;
        // Reverses the bytes from about 80% to 90% of the way through, so the header and the size
        // stay as they were.
        std::reverse(scrambled.end() - std::ssize(tone) / 5, scrambled.end() - std::ssize(tone) / 10);
        for (const std::string& damaged : {tone.substr(0, tone.size() * 9 / 10), scrambled}) {
            // Either outcome will do: the clip is refused at once, or it plays and ends within
            // twice its proper length. What must not happen is a source that never stops.
            try {
                const auto source = Play(damaged);
                EXPECT_TRUE(StepUntil([&] { return !source->IsPlaying(); }, 2)) << extension;
            } catch (const FormatException&) {
            }
        }
    }
    EXPECT_THROW(AudioClip::FromBytes(""), FormatException);
    EXPECT_THROW(AudioClip::FromBytes("<Error>BlobNotFound</Error>"), FormatException);
}

TEST_F(AudioTest, MarkupNamesAClip) {
    WriteResource("Sounds/beep.ogg", Tone(500, ".ogg"));
    // Markup names the sound by its path without the extension, and the clip's own name drops the
    // folder as well.
    const auto object = Markup::Create(R"(<Object><AudioSource clip="Sounds/beep" playWhenEnabled="true"/></Object>)");
    EXPECT_EQ(object->GetComponent<AudioSource>()->Clip()->Name(), "beep");
    EXPECT_NEAR(Listen().Frequency(), 500, 6);
}

TEST_F(AudioTest, APackagedClipIsReadWhenFirstPlayedAndOneDamagedSaysSoThenAndStaysSilent) {
    WriteResource("Sounds/beep.ogg", Tone(500, ".ogg"));
    WriteResource("Sounds/broken.ogg", Tone(500, ".ogg").substr(0, 30));
    const auto object = Markup::Create(
        R"(<Object><AudioSource clip="Sounds/broken"/><AudioSource clip="Sounds/beep" loop="true"/></Object>)");
    EXPECT_EQ(log.Take(LogKind::Exception) + log.Take(LogKind::Error), 0) << "nothing is read as the page is made";
    // The components come in the order of the markup, which is what makes the first one the broken
    // sound.
    const std::vector<Ref<AudioSource>> sources = object->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    const Ref<AudioSource>& broken = sources[0];
    const Ref<AudioSource>& beep = sources[1];

    beep->Play();
    EXPECT_NEAR(beep->Clip()->Length(), 1, 0.06);
    broken->Play();
    EXPECT_FALSE(broken->IsPlaying());
    EXPECT_EQ(log.Take("The sound \"broken\" is damaged"), 1);
    EXPECT_NEAR(Listen().Frequency(), 500, 6) << "what plays beside it plays on";

    broken->Play();
    // A clip that failed to load reports a length of 0 and does not throw, and playing it again
    // logs nothing more.
    EXPECT_EQ(broken->Clip()->Length(), 0);
    EXPECT_FALSE(broken->IsPlaying());
    EXPECT_EQ(log.Take("broken"), 0) << "said once";
}

TEST_F(AudioTest, AMixerGroupsVolumeAndThatOfItsOutputApplyToItsSourcesAsTheyPlay) {
    WriteResource("Audio/Everything.xml", R"(<AudioMixerGroup volume="0.5"/>)");
    WriteResource("Audio/Voices.xml", R"(<AudioMixerGroup volume="0.5" output="Audio/Everything"/>)");
    WriteResource("Sounds/beep.ogg", Tone(500, ".ogg"));
    const auto object = Markup::Create(
        R"(<Object><AudioSource clip="Sounds/beep" loop="true" outputAudioMixerGroup="Audio/Voices"/></Object>)");
    const Ref<AudioSource> source = object->GetComponent<AudioSource>();
    const std::shared_ptr<AudioMixerGroup> voices = source->OutputAudioMixerGroup();
    ASSERT_TRUE(voices);
    EXPECT_EQ(voices, Resources::Load<AudioMixerGroup>("Audio/Voices")) << "sources that name a group share it";
    const std::shared_ptr<AudioMixerGroup> everything = voices->Output();
    ASSERT_TRUE(everything);
    source->Play();
    // The volumes multiply along the chain of groups: 0.4 × 0.5 × 0.5 = 0.1. Raising the outer
    // group to 1 then gives 0.2.
    EXPECT_NEAR(Listen().Peak(), 0.1, 0.01);

    everything->SetVolume(1);
    EXPECT_NEAR(Listen().Peak(), 0.2, 0.02) << "a change reaches what is playing";
    voices->SetVolume(0);
    EXPECT_EQ(Listen().Peak(), 0);
    source->SetOutputAudioMixerGroup(nullptr);
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.04);

    // The voices already lead into this group, so the reverse link would close a ring with no
    // final output. The refused call must leave the output unset, as checked last.
    EXPECT_THROW(everything->SetOutput(voices), ArgumentException) << "a ring of groups";
    EXPECT_THROW(voices->SetOutput(voices), ArgumentException);
    EXPECT_EQ(everything->Output(), nullptr);
}

TEST(AudioDevice, PullsTheSamplesOnItsOwnThread) {
    // The variable must be set before the engine starts, so that SDL opens its dummy driver and no
    // sound hardware is needed.
    const ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    const Files::TemporaryFolder data;
    Engine engine({.dataFolder = data.Path()});
    engine.Start();
    const auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromBytes(Tone(500)));
    source->SetPitch(4);
    source->Play();
    // Nothing steps the engine here, so only the audio thread can bring the sound to its end. At
    // pitch 4 that takes about a quarter of a second; the loop gives up after 30 seconds.
    for (int i = 0; i < 3000 && source->IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(source->IsPlaying());
    // Leaves a sound playing while the engine is destroyed at the end of the scope.
    source->Play();
}

TEST_F(AudioTest, SoundIsHeardThroughAnEnabledListenerOrWhereThereIsNone) {
    const auto source = Play(Tone(440));
    source->SetLoop(true);
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.01) << "a scene without listeners is heard";

    const Ref<AudioListener> player = Add<AudioListener>("Player camera");
    const Ref<AudioListener> custom = Add<AudioListener>("Custom camera");
    custom->SetEnabled(false);
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.01);
    // The cameras hand over: for a moment neither listens.
    player->SetEnabled(false);
    // Listeners exist but none is enabled, which means silence; a scene with no listeners at all
    // is heard.
    EXPECT_FALSE(AudioListener::Hearing());
    EXPECT_EQ(Listen().Peak(), 0);
    custom->SetEnabled(true);
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.01);
    custom->Object().SetActive(false);
    EXPECT_EQ(Listen().Peak(), 0) << "a listener on an inactive object does not listen";

    // Once the listeners are gone, the scene is heard as one without them.
    player->Object().DestroyImmediate();
    // Destroyed at once, since Hearing is read on the next line without a step in between.
    custom->Object().DestroyImmediate();
    EXPECT_TRUE(AudioListener::Hearing());
    EXPECT_NEAR(Listen().Peak(), 0.4, 0.01);
}

}  // namespace
}  // namespace Praxim
