/*
 * Shows a question's text and media and plays its sound. ShowQuestion sets the text and the media
 * at once and asks the asset pool for the audio, which arrives through SetAudioCallback and waits
 * there until the panel has started. From the first play on, canPlaySound and canPauseSound are
 * kept opposite to each other, and the view reads them through the bound properties.
 */
#include "app/questions/panels/MediaQuestionPanel.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/media/MediaPanel.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {

void MediaQuestionPanel::Describe(TypeBuilder<MediaQuestionPanel>& type) {
    type.Base<QuestionPanel>()
        .Field("mediaPanel", &MediaQuestionPanel::mediaPanel)
        .Property("QuestionText", &MediaQuestionPanel::QuestionText)
        .Property("HasAudio", &MediaQuestionPanel::HasAudio)
        .Property("CanPlaySound", &MediaQuestionPanel::CanPlaySound)
        .Property("CanPauseSound", &MediaQuestionPanel::CanPauseSound)
        .Method("PlayAudio", &MediaQuestionPanel::PlayAudio)
        .Method("StopAudio", &MediaQuestionPanel::StopAudio);
}

void MediaQuestionPanel::ShowQuestion(const MediaElement& question) {
    ShowQuestionText(questionText, question.Text);
    if (mediaPanel) mediaPanel->SetMediaElement(question);
    hasAudio = question.HasAudio();
    if (hasAudio) QuizAssetPool::Instance().GetAudio(question.Audio, {this, &MediaQuestionPanel::SetAudioCallback});
}

void MediaQuestionPanel::SetAudioCallback(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    questionClip = clip;
    // The clip can arrive before BeginShowMinigame has run, so playing waits for HasStarted.
    // StopMinigame does not take that flag back, which is why PlayAudio also asks whether the
    // panel is active.
    Execute::OnCondition({this, &MediaQuestionPanel::HasStarted}, {this, &MediaQuestionPanel::PlayAudio});
}

void MediaQuestionPanel::PlayAudio() {
    if (!IsPanelActive() || !questionClip) return;
    AudioManager::Instance().Play(questionClip, 1, false, false, false, {this, &MediaQuestionPanel::AudioFinished});
    canPlaySound.Set(false);
    canPauseSound.Set(true);
}

void MediaQuestionPanel::AudioFinished() {
    // A clip that ends after the panel was stopped leaves both flags as they are.
    if (!IsPanelActive()) return;
    canPlaySound.Set(true);
    canPauseSound.Set(false);
}

void MediaQuestionPanel::StopAudio() {
    if (questionClip) AudioManager::Instance().Stop(questionClip);
    canPlaySound.Set(true);
    canPauseSound.Set(false);
}

void MediaQuestionPanel::OnUnload() {
    // canPauseSound is true from PlayAudio until the clip ends or is stopped, so a clip that is
    // not playing for this panel is left alone.
    if (questionClip && canPauseSound) AudioManager::Instance().Stop(questionClip);
    if (mediaPanel) mediaPanel->Unload();
}

std::string MediaQuestionPanel::WikiWordsWith(const std::vector<std::shared_ptr<MultipleChoiceAnswer>>& answers) const {
    std::string words = QuestionText();
    for (const auto& answer : answers) {
        // Each answer is added after a space, and null ones are skipped: "Which is red?" with
        // "Rose" and "Lily" gives "Which is red? Rose Lily".
        if (answer) words += " " + answer->Alternative.Text.Value();
    }
    return words;
}

}  // namespace Praxim
