/*
 * Routes sounds onto a row of audio sources that OnAwake creates. A channel gets its clip through
 * Start, which calls StopChannel first; that moves the channel's turn on, so an old timer can see
 * that it is out of date. Voices are fetched first and start in a callback, and a request counter
 * that also moves on a stop drops the answers that come too late. Queued plays wait in a list that
 * OnUpdate tries again each frame. Fades are tweens on a source's volume.
 */
#include "framework/scene/audio/AudioManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/scene/audio/AudioClipCatalog.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

namespace {

constexpr float CooldownSeconds = 0.25f;
constexpr float NarratorFadeSeconds = 1;

bool IsThere(const AudioManager::Clip& clip) {
    if (!clip) Logger::Warning("AudioClip is null");
    return clip != nullptr;
}

// Compares the clip objects, not their names.
bool Plays(const AudioSource& source, const AudioManager::Clip& clip) {
    return source.Clip() == clip && source.IsPlaying();
}

}  // namespace

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("numberOfSources", &AudioManager::numberOfSources)
        .Method("PlayClipByName", &AudioManager::PlayClipByName)
        .Method("PlayAmbienceByName", &AudioManager::PlayAmbienceByName)
        .Method("StopAmbiance", &AudioManager::StopAmbiance)
        .Method("SetDialogMixer", &AudioManager::SetDialogMixer);
}

void AudioManager::OnAwake() {
    const auto container = SceneObject::Create("AudioSources", Object());
    const auto switchOff = [](Component& filter) { filter.SetEnabled(false); };
    // Makes at least four sources whatever the field says: three with a fixed role and one for
    // effects. With the default of 10, channels 3 to 9 take effects.
    for (int i = 0; i < std::max(numberOfSources, AvailableIndex + 1); ++i) {
        const auto object = SceneObject::Create(fmt::format("AudioSource{}", i), container);
        channels.push_back({object->AddComponent<AudioSource>()});
        // Each source gets the filters switched off, so that ApplyFilters has only to enable or
        // disable them.
        object->AddComponent<AudioHighPassFilter>(switchOff)->SetCutoff(300);
        object->AddComponent<AudioLowPassFilter>(switchOff)->SetCutoff(3000);
        object->AddComponent<AudioDistortionFilter>(switchOff)->SetLevel(0.5f);
    }
}

AudioSource& AudioManager::Source(int channel) const {
    return *channels.at(channel).source;
}

std::optional<int> AudioManager::FindIdle(int firstChannel) const {
    for (int channel = firstChannel; channel < std::ssize(channels); ++channel) {
        if (!Source(channel).IsPlaying()) return channel;
    }
    return std::nullopt;
}

AudioSource& AudioManager::Start(int channel, const Clip& clip, float volume, bool loop, float startTime) {
    // Moves the turn on first, so that a PlayForSeconds timer for the sound before can't cut this
    // one short.
    StopChannel(channel);
    AudioSource& source = Source(channel);
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetLoop(loop);
    source.SetTime(startTime);
    source.Play();
    return source;
}

void AudioManager::StopChannel(int channel) {
    ++channels.at(channel).turn;
    Source(channel).Stop();
}

Ref<AudioSource> AudioManager::Play(const Clip& clip, float volume, bool loop, bool exclusiveMode,
                                    bool overrideCooldown, Action onComplete) {
    if (!IsThere(clip)) return nullptr;
    if (channels.empty()) {
        Logger::Warning("Audio sources is null");
        return nullptr;
    }
    // A clip that is 0.1 seconds in refuses a second start; at 0.3 seconds both may sound
    // together, on two channels. In exclusive mode it refuses for as long as it plays, and
    // overrideCooldown does not lift that.
    const auto refuses = [&](const Channel& channel) {
        return Plays(*channel.source, clip) &&
               (exclusiveMode || (!overrideCooldown && channel.source->Time() < CooldownSeconds));
    };
    if (std::ranges::any_of(channels, refuses)) return nullptr;

    // Looks past the channels with a fixed role, so that a sound started here can't take the place
    // of a voice or the ambience.
    const std::optional<int> idle = FindIdle(AvailableIndex);
    if (!idle) {
        Logger::Warning("No free audio sources available to play the sound", this);
        return nullptr;
    }
    if (onComplete) Execute::Delayed(clip->Length(), std::move(onComplete));
    return Start(*idle, clip, volume, loop);
}

Ref<AudioSource> AudioManager::PlayClipByName(std::string_view clipName) {
    // The mute is checked here and not in Play, so a clip handed to Play directly sounds even
    // while MuteAll is set.
    if (MuteAll) return nullptr;
    const AudioClipEntry* entry = AudioClipCatalog::Instance().GetClip(clipName);
    return entry ? Play(entry->Clip, entry->Volume) : nullptr;
}

void AudioManager::PlayVersionedSound(std::string_view clipName, Action onCompleted) {
    const auto play = [this, onCompleted = std::move(onCompleted)](const Clip& clip) {
        if (clip) {
            Play(clip, 1, false, false, false, onCompleted);
        } else {
            onCompleted();
        }
    };
    VersionedAudioClip::Get(clipName, {this, play});
}

void AudioManager::PlayForSeconds(const Clip& clip, float seconds, float volume, bool randomStartPosition) {
    if (!IsThere(clip)) return;
    const std::optional<int> idle = FindIdle(0);
    if (!idle) return;

    const float startTime = randomStartPosition ? Engine::Current().State<Random>().Range(0.0f, clip->Length()) : 0;
    // Loops, so that a clip shorter than the time asked for still fills it.
    Start(*idle, clip, volume, true, startTime);
    // The turn is read after Start has moved it on. If that made it 5, a later sound on the
    // channel makes it 6, and the timer leaves that sound alone.
    const auto stop = [this, channel = *idle, turn = channels.at(*idle).turn] {
        if (channels.at(channel).turn == turn) StopChannel(channel);
    };
    Execute::Delayed(seconds, {this, stop});
}

void AudioManager::AfterChannel(int channel, Clip clip, float volume, bool loop, bool exclusiveMode) {
    // With 10 sources, -1 to 9 pass. Before OnAwake there are no channels, so only AllChannels
    // does.
    if (channel < AllChannels || channel >= std::ssize(channels)) throw ArgumentOutOfRangeException("channel");
    queuedPlays.push_back({channel, std::move(clip), volume, loop, exclusiveMode});
}

void AudioManager::OnUpdate() {
    for (auto queued = queuedPlays.begin(); queued != queuedPlays.end();) {
        // Tries them in the order of queuing, so of two plays waiting for one channel the earlier
        // goes first. TryPlay must not add to the list, as that could invalidate the iterator.
        queued = TryPlay(*queued) ? queuedPlays.erase(queued) : queued + 1;
    }
}

bool AudioManager::TryPlay(const QueuedPlay& queued) {
    if (queued.channel != AllChannels) {
        if (Source(queued.channel).IsPlaying()) return false;
        Start(queued.channel, queued.clip, queued.volume, queued.loop);
        return true;
    }
    for (int channel = 0; channel < std::ssize(channels); ++channel) {
        if (channel != AmbienceIndex && Source(channel).IsPlaying()) return false;
    }
    // Counts as done even if Play refuses the clip, so a null one is dropped with a single warning
    // instead of one each frame.
    Play(queued.clip, queued.volume, queued.loop, queued.exclusiveMode);
    return true;
}

void AudioManager::Stop(const Clip& clip) {
    for (const Channel& channel : channels) {
        // Leaves the turn as it is: a PlayForSeconds timer that is still running then stops the
        // channel again, unless Start has moved the turn on since.
        if (Plays(*channel.source, clip)) channel.source->Stop();
    }
}

bool AudioManager::PlayDialogPhrase(std::string_view clipName, FilterSet filter, float startTime,
                                    Action startedPlaying) {
    if (MuteVoice) return false;
    // Set before the fetch: if the callback ran during that call, setting it afterwards would undo
    // the clearing.
    isWaitingForClip = true;
    const auto play = [this, request = ++phraseRequest, filter, startTime,
                       startedPlaying = std::move(startedPlaying)](const Clip& clip) {
        // If phrase 1 is still on its way when 2 is asked for, 1 is dropped here. It must leave
        // isWaitingForClip alone, which by then speaks for 2.
        if (request != phraseRequest) return;
        isWaitingForClip = false;
        // Without a usable clip the voice that sounds now goes on, and startedPlaying is not
        // called.
        if (!clip || startTime > clip->Length()) return;
        ApplyFilters(DialogIndex, filter);
        Start(DialogIndex, clip, dialogVolume, false, startTime);
        // Also drops a narrator clip that is still being fetched.
        StopNarrator();
        startedPlaying();
    };
    AudioClipCatalog::TryGetDialogClip(clipName, {this, play});
    return true;
}

void AudioManager::ApplyFilters(int channel, FilterSet filter) {
    for (const auto& each : Source(channel).GetComponents<AudioFilter>()) {
        // None switches them all off, so a phrase without a filter doesn't inherit that of the one
        // before.
        each->SetEnabled(filter == FilterSet::Telephone);
    }
}

bool AudioManager::IsPlayingDialogPhrase() const {
    return isWaitingForClip || Source(DialogIndex).IsPlaying();
}

void AudioManager::StopDialogPhrase() {
    ++phraseRequest;
    // Has to be cleared here, because the dropped callback returns before it would do so.
    isWaitingForClip = false;
    StopChannel(DialogIndex);
}

void AudioManager::PauseDialogPhrase() {
    Source(DialogIndex).Pause();
}

void AudioManager::ResumeDialogPhrase() {
    Logger::Info("CURRENT TIME: " + ToText(Source(DialogIndex).Time()));
    Source(DialogIndex).Play();
}

void AudioManager::SetDialogVolume(float value) {
    // Kept for the phrases to come, since Start sets the volume anew for each; the source is set
    // as well for the one that sounds now.
    dialogVolume = value;
    Source(DialogIndex).SetVolume(value);
}

void AudioManager::SetDialogMixer(std::shared_ptr<AudioMixerGroup> group) {
    Source(DialogIndex).SetOutputAudioMixerGroup(std::move(group));
}

bool AudioManager::PlayNarrator(std::string_view clipName) {
    const auto play = [this, request = ++narratorRequest](const Clip& clip) {
        if (request != narratorRequest) return;
        // A fade still running would pull down the full volume that the new clip starts with.
        narratorFade.Kill();
        Start(NarratorIndex, clip, 1, false);
    };
    AudioClipCatalog::TryGetDialogClip(clipName, {this, play});
    return true;
}

Ref<AudioSource> AudioManager::PlayNarratorFromRecordedDialog(int dialogId, int nodeId) {
    const std::shared_ptr<Dialog> dialog = Dialogs::GetDialog(dialogId);
    if (!dialog) {
        Logger::Error(fmt::format("dialog {} is not found", dialogId));
        return nullptr;
    }
    const std::vector<std::shared_ptr<DialogNode>> nodes = dialog->GetAllNodes();
    const auto node = std::ranges::find(nodes, nodeId, [](const auto& each) { return each->Id; });
    if (node == nodes.end()) {
        Logger::Error(fmt::format("dialogNode {} is not found", nodeId));
        return nullptr;
    }
    PlayNarrator((*node)->GetAudioFilename());
    // Until the fetched clip starts, this source may still sound the one before.
    return &Source(NarratorIndex);
}

bool AudioManager::IsPlayingNarrator() const {
    return isWaitingForClip || Source(NarratorIndex).IsPlaying();
}

void AudioManager::StopNarrator() {
    ++narratorRequest;
    StopChannel(NarratorIndex);
}

void AudioManager::FadeOutNarrator() {
    AudioSource& narrator = Source(NarratorIndex);
    // Already silent: the tween begins at 1 and would make it heard again.
    if (narrator.Volume() <= 0) return;
    narratorFade.Kill();
    narratorFade =
        Tweens::FromTo(&narrator, &AudioSource::SetVolume, 1.0f, 0, NarratorFadeSeconds).SetEase(Ease::Linear);
}

bool AudioManager::FadingNarrator() const {
    // The volume stays at 0 after the fade, so this holds until a Start sets it anew.
    return narratorFade || Source(NarratorIndex).Volume() <= 0;
}

void AudioManager::PlayAmbienceByName(std::string_view clipName) {
    if (MuteAll) return;
    // An unknown name leaves the present ambience playing.
    if (const auto* entry = AudioClipCatalog::Instance().GetClip(clipName)) PlayAmbience(entry->Clip, entry->Volume);
}

void AudioManager::PlayAmbience(const Clip& clip, float volume) {
    ambienceFade.Kill();
    Start(AmbienceIndex, clip, volume, true);
}

void AudioManager::StopAmbiance() {
    StopChannel(AmbienceIndex);
}

void AudioManager::FadeInAmbiance(const Clip& clip, float duration, float volume) {
    // Has to come first: it kills ambienceFade, and would end the new fade if it were called after
    // it.
    PlayAmbience(clip, 0);
    FadeAmbience(volume, duration);
}

void AudioManager::FadeOutAmbiance(float duration) {
    // Stops the loop once it is silent, where the narrator's fade lets its clip run on.
    FadeAmbience(0, duration).OnComplete({this, &AudioManager::StopAmbiance});
}

Tween AudioManager::FadeAmbience(float volume, float duration) {
    ambienceFade.Kill();
    // Begins at the present volume, so a fade out asked for in the middle of a fade in takes over
    // without a jump.
    ambienceFade = Tweens::To(&Source(AmbienceIndex), &AudioSource::Volume, &AudioSource::SetVolume, volume, duration);
    return ambienceFade;
}

}  // namespace Praxim
