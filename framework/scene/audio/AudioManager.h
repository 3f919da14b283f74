#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class AudioClip;
class AudioMixerGroup;
class AudioSource;

/// Plays every sound that has no place in a world, on a fixed row of channels: the dialog voice, the narrator, the
/// ambience, and then those for effects.
class AudioManager final : public Highlander<AudioManager> {
public:
    using Clip = std::shared_ptr<AudioClip>;
    enum class FilterSet { None, Telephone };

    static constexpr int AllChannels = -1;
    static constexpr int DialogIndex = 0;
    static constexpr int NarratorIndex = 1;
    static constexpr int AmbienceIndex = 2;
    static constexpr int AvailableIndex = 3;

    static void Describe(TypeBuilder<AudioManager>& type);

    /// Gives the source, or none if the clip is refused: when it began less than a quarter of a second ago, when it
    /// sounds at all and is to be exclusive, or when no channel is free. `onComplete` runs after the clip's length,
    /// even if it is stopped sooner, and never for a refused one.
    Ref<AudioSource> Play(const Clip& clip, float volume = 1, bool loop = false, bool exclusiveMode = false,
                          bool overrideCooldown = false, Action onComplete = nullptr);
    /// A sound of the catalogue, at its volume. An unknown name plays nothing.
    Ref<AudioSource> PlayClipByName(std::string_view clipName);
    /// A sound of the module's content. `onCompleted` also runs if there is none.
    void PlayVersionedSound(std::string_view clipName, Action onCompleted = nullptr);
    /// Loops it on the first idle channel, whatever that channel's role.
    void PlayForSeconds(const Clip& clip, float seconds, float volume = 1, bool randomStartPosition = false);
    /// Plays it on that channel once that is idle or, for `AllChannels`, once only the ambience sounds.
    void AfterChannel(int channel, Clip clip, float volume = 1, bool loop = false, bool exclusiveMode = false);
    void Stop(const Clip& clip);

    /// Fetches a voice clip and plays it in place of any other voice. False while voices are muted.
    bool PlayDialogPhrase(std::string_view clipName, FilterSet filter = FilterSet::None, float startTime = 0,
                          Action startedPlaying = nullptr);
    bool IsWaitingForClip() const { return isWaitingForClip; }
    bool IsPlayingDialogPhrase() const;
    /// Also gives up a phrase that is still being fetched.
    void StopDialogPhrase();
    void PauseDialogPhrase();
    void ResumeDialogPhrase();
    AudioSource& GetDialogAudioSource() const { return Source(DialogIndex); }
    float DialogVolume() const { return dialogVolume; }
    void SetDialogVolume(float value);
    /// Sends the dialog's voice through that group, or straight to the mix with null.
    void SetDialogMixer(std::shared_ptr<AudioMixerGroup> group);

    /// True: the clip plays when it has come, if there is one.
    bool PlayNarrator(std::string_view clipName);
    /// The recorded voice of a dialog's line, as the narrator; the source, or null with an error when the dialog or
    /// the line does not exist. The clip may still be on its way.
    Ref<AudioSource> PlayNarratorFromRecordedDialog(int dialogId, int nodeId);
    /// Also true while a dialog phrase is being fetched.
    bool IsPlayingNarrator() const;
    void StopNarrator();
    /// Over one second, after which it plays on unheard.
    void FadeOutNarrator();
    bool FadingNarrator() const;

    void PlayAmbienceByName(std::string_view clipName);
    void PlayAmbience(const Clip& clip, float volume = 1);
    void StopAmbiance();
    void FadeInAmbiance(const Clip& clip, float duration, float volume = 1);
    void FadeOutAmbiance(float duration);

    /// Silences what is played by its name in the catalogue.
    bool MuteAll = false;
    bool MuteVoice = false;
    /// Only kept for those who ask.
    bool MuteFeedback = false;

private:
    struct Channel {
        Ref<AudioSource> source;
        /// Tells a late callback that the channel has been given to another sound, or stopped, since.
        int turn = 0;
    };

    struct QueuedPlay {
        int channel;
        Clip clip;
        float volume;
        bool loop;
        bool exclusiveMode;
    };

    void OnAwake() override;
    void OnUpdate() override;

    AudioSource& Source(int channel) const;
    std::optional<int> FindIdle(int firstChannel) const;
    AudioSource& Start(int channel, const Clip& clip, float volume, bool loop, float startTime = 0);
    void StopChannel(int channel);
    bool TryPlay(const QueuedPlay& queued);
    void ApplyFilters(int channel, FilterSet filter);
    Tween FadeAmbience(float volume, float duration);

    int numberOfSources = 10;
    std::vector<Channel> channels;
    std::vector<QueuedPlay> queuedPlays;
    Tween narratorFade;
    Tween ambienceFade;
    float dialogVolume = 1;
    bool isWaitingForClip = false;
    /// These count requests and stops, so that only the latest fetch is played.
    int phraseRequest = 0;
    int narratorRequest = 0;
};

}  // namespace Praxim
