/*
 * Drives the play and pause buttons, the slider and the time text of the one controller it is
 * bound to. Initialize claims the controller's two callbacks and UnInitialize gives them up, so
 * one set of controls follows a controller at a time. OnUpdate does the timed work: it counts down
 * to hiding the controls, moves the slider along with playback, and turns a slider that has come
 * to rest into a seek. A pending seek is held in lastSeekRequest, the time of the last movement,
 * and seekTarget, where to go; while it is pending, the countdown and the slider's own movement
 * are suspended.
 */
#include "app/shell/media/VideoGuiControls.h"

#include <cmath>

#include <fmt/format.h>

#include "app/shell/media/VideoController.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {

namespace {

/// How long the controls stay after a video has been prepared.
constexpr float ShowAfterPreparing = 0.5f;

}  // namespace

void VideoGuiControls::Describe(TypeBuilder<VideoGuiControls>& type) {
    type.Base<Component>()
        .Field("showControlsDuration", &VideoGuiControls::showControlsDuration)
        .Field("controlPanel", &VideoGuiControls::controlPanel)
        .Field("playButton", &VideoGuiControls::playButton)
        .Field("pauseButton", &VideoGuiControls::pauseButton)
        .Field("seekSlider", &VideoGuiControls::seekSlider)
        .Field("text", &VideoGuiControls::text)
        .Method("Play", &VideoGuiControls::Play)
        .Method("Pause", &VideoGuiControls::Pause)
        .Method("ToggleVisibility", &VideoGuiControls::ToggleVisibility)
        .Method("ResetVisibilityTime", &VideoGuiControls::ResetVisibilityTime)
        .Method("OnSliderChanged", &VideoGuiControls::OnSliderChanged);
}

void VideoGuiControls::Initialize(VideoController& controller) {
    videoController = controller;
    // Gone at once, not faded out from how the scene left them: a video that is still being readied shows no controls,
    // and never its play and pause buttons side by side.
    isVisible = false;
    showControlsDurationLeft = 0;
    if (controlPanel) controlPanel->Hide(nullptr, PanelTiming::Instant());
    UpdateButtons();
    // Assignment replaces whatever listened before, so controls that were bound to this controller
    // until now stop hearing from it.
    controller.OnPlayStateChanged = {this, &VideoGuiControls::SetIsPlaying};
    controller.OnPrepared = {this, &VideoGuiControls::OnVideoPrepared};
    lastSeekRequest.reset();
}

void VideoGuiControls::UnInitialize(VideoController& controller) {
    controller.OnPlayStateChanged = nullptr;
    controller.OnPrepared = nullptr;
    // The reference is dropped only if it still points at this controller; controls that have been
    // bound to another one since then keep it.
    if (videoController.Get() == &controller) videoController = nullptr;
}

void VideoGuiControls::Play() {
    if (videoController) videoController->Play();
    ResetVisibilityTime();
}

void VideoGuiControls::Pause() {
    if (videoController) videoController->Pause();
    ResetVisibilityTime();
}

void VideoGuiControls::ToggleVisibility() {
    ShowControls(!isVisible);
    // ShowControls has already flipped isVisible, so this leaves when the tap has just hidden the
    // controls.
    if (!isVisible) return;
    if (const Ref<ScrollView> scroller = Object().GetComponentInParent<ScrollView>()) {
        scroller->Reveal(Object().GetRectTransform());
    }
}

void VideoGuiControls::ShowControls(bool show) {
    isVisible = show;
    if (show) {
        showControlsDurationLeft = showControlsDuration;
        if (controlPanel) controlPanel->Show();
        UpdateButtons();
    } else {
        showControlsDurationLeft = 0;
        if (controlPanel) controlPanel->Hide();
    }
}

// The argument is ignored: UpdateButtons asks the controller itself, so the buttons show its state
// at this moment.
void VideoGuiControls::SetIsPlaying(bool) {
    UpdateButtons();
    ResetVisibilityTime();
}

void VideoGuiControls::UpdateButtons() {
    const bool playing = videoController && videoController->IsPlaying();
    // Exactly one of the two buttons is active; without a controller that is the play button.
    if (playButton) playButton->Object().SetActive(!playing);
    if (pauseButton) pauseButton->Object().SetActive(playing);
}

void VideoGuiControls::OnVideoPrepared() {
    // The flag makes OnSliderChanged ignore a change that code makes. Without it, putting the
    // slider back to the start could be taken for a drag and ask for a seek.
    updatingSliderViaCode = true;
    if (seekSlider) seekSlider->SetNormalizedValue(0);
    updatingSliderViaCode = false;
    ShowControls(true);
    // Must follow ShowControls, which has just set the full showControlsDuration.
    showControlsDurationLeft = ShowAfterPreparing;
    lastSeekRequest.reset();
}

float VideoGuiControls::SliderTime() const {
    return seekSlider ? seekSlider->NormalizedValue() : 0;
}

void VideoGuiControls::OnSliderChanged() {
    if (updatingSliderViaCode) return;
    // Each movement starts the wait afresh: with a SeekDelay of 0.2, movements at 10.0 and 10.1
    // seconds lead to one seek, after 10.3, to the later position.
    lastSeekRequest = Time::UnscaledNow();
    seekTarget = SliderTime();
}

void VideoGuiControls::OnUpdate() {
    if (!videoController) return;
    if (lastSeekRequest) {
        // A new drag during a seek is kept, not lost: it waits here until the controller has
        // finished the one before.
        if (videoController->IsSeeking()) return;
        if (Time::UnscaledNow() - *lastSeekRequest > SeekDelay) {
            // The time text is refreshed, but the slider stays where the learner put it.
            UpdateTimeline(false);
            RunSeek();
        }
        // Leaving here keeps playback from pulling the slider away, and the controls from hiding,
        // while a drag is pending.
        return;
    }
    // The countdown runs only while the video plays, so the controls of a paused video stay up.
    if (videoController->IsPlaying() && isVisible) {
        showControlsDurationLeft -= Time::UnscaledDeltaTime();
        if (showControlsDurationLeft <= 0) ShowControls(false);
    }
    if (!videoController->IsSeeking()) UpdateTimeline(true);
}

void VideoGuiControls::RunSeek() {
    if (videoController->IsSeeking()) {
        Log::Write(this, "Already seeking", LogKind::Warning);
        return;
    }
    if (!seekTarget) {
        Log::Write(this, "The seek target is not set, though a seek request has been!", LogKind::Error);
        lastSeekRequest.reset();
        return;
    }
    ResetVisibilityTime();
    if (!videoController->IsPlaying() && videoController->Duration() == 0) {
        // A video that has never played does not know its length yet: play it, and seek once it plays.
        videoController->Play();
        // With the request withdrawn, OnUpdate does not come back here every frame while the
        // player starts up. seekTarget is kept, and the new time stamp below makes OnUpdate run
        // the seek after another SeekDelay, when the length may be known.
        lastSeekRequest.reset();
        Execute::OnCondition({this, [this] { return videoController && videoController->IsPlaying(); }},
                             {this, [this] { lastSeekRequest = Time::UnscaledNow(); }});
        return;
    }
    // Request and target are cleared once the seek has been accepted, so a video that is not
    // prepared yet leaves both in place for a later update.
    if (videoController->IsPrepared() && videoController->Seek(*seekTarget)) {
        seekTarget.reset();
        lastSeekRequest.reset();
    }
}

void VideoGuiControls::UpdateTimeline(bool moveSlider) {
    if (!seekSlider || !videoController) return;
    const float time = videoController->Time();
    const uint32_t duration = videoController->Duration();
    // With no known length, the text is left alone at time 0 and during playback, where a total of
    // 00:00 would mislead.
    if (duration == 0 && (time == 0 || videoController->IsPlaying())) return;
    // The first thousandth of the video does not move the slider; for 90 seconds that is the first
    // 0.09.
    if (moveSlider && duration > 0 && time / static_cast<float>(duration) > 0.001f) {
        updatingSliderViaCode = true;
        seekSlider->SetNormalizedValue(time / static_cast<float>(duration));
        updatingSliderViaCode = false;
    }
    if (!text) return;
    const int playedMinutes = static_cast<int>(time / 60);
    const int playedSeconds = static_cast<int>(std::lround(std::fmod(time, 60.0f)));
    text->SetText(fmt::format("{:02}:{:02} / {:02}:{:02}", playedMinutes, playedSeconds, duration / 60, duration % 60));
}

}  // namespace Praxim
