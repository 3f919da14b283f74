#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/QuestionPanel.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class AudioClip;
class MediaPanel;
struct MediaElement;
struct MultipleChoiceAnswer;

/// The base of the kinds that put a question above their answers: its text, its picture or video, and its spoken
/// version, which plays once the panel is on screen and can be played again and stopped from the view.
///
///     <MultipleChoiceTextMinigameElementControl mediaPanel="@media" .../>
///     <Object id="media" template="questions/QuestionMedia"/>
///     <Object class="h2"><Text text="{QuestionText}"/></Object>
///     <Object template="questions/QuestionAudio"/>
class MediaQuestionPanel : public QuestionPanel {
public:
    static void Describe(TypeBuilder<MediaQuestionPanel>& type);

    /// Only while the panel is shown.
    void PlayAudio();
    void StopAudio();

    const std::string& QuestionText() const { return questionText; }
    bool HasAudio() const { return hasAudio; }
    bool CanPlaySound() const { return canPlaySound; }
    bool CanPauseSound() const { return canPauseSound; }

protected:
    MediaQuestionPanel() = default;

    /// Shows the question's text and media, and fetches its audio.
    void ShowQuestion(const MediaElement& question);
    /// Lets go of the media.
    void OnUnload() override;
    /// The question's text, then each answer's, for the wiki lookup.
    std::string WikiWordsWith(const std::vector<std::shared_ptr<MultipleChoiceAnswer>>& answers) const;

    Ref<MediaPanel> mediaPanel;

private:
    void SetAudioCallback(const std::shared_ptr<AudioClip>& clip);
    void AudioFinished();

    bool hasAudio = false;
    std::shared_ptr<AudioClip> questionClip;
    StringObservable questionText{this, "QuestionText"};
    BoolObservable canPlaySound{this, "CanPlaySound"};
    BoolObservable canPauseSound{this, "CanPauseSound"};
};

}  // namespace Praxim
