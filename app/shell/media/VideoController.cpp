/*
 * Loads a video by URL into a player, shows the player's texture on a raw image and passes the
 * player's events on as play state. Load only asks the player to prepare; Prepared then sizes the
 * panel and starts playback, while Failed ends the attempt. Two flags guard the slow steps:
 * isPreparing turns away a second Load, and isSeeking turns away a second Seek until the player's
 * clock has moved. The on-screen controls listen through OnPrepared and OnPlayStateChanged, which
 * whoever shows the video sets by assignment, so the panel's own controls must let go before the
 * full-screen ones take over.
 */
#include "app/shell/media/VideoController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/shell/config/PraximConfig.h"
#include "app/shell/media/VideoGuiControls.h"
#include "app/shell/media/VideoManager.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/video/VideoPlayer.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {

void VideoController::Describe(TypeBuilder<VideoController>& type) {
    type.Base<Component>()
        .Field("rawImage", &VideoController::rawImage)
        .Field("videoPlayer", &VideoController::videoPlayer)
        .Field("videoGuiControls", &VideoController::videoGuiControls)
        .Field("fitPanelToVideo", &VideoController::fitPanelToVideo)
        .Field("loadingWidget", &VideoController::loadingWidget)
        .Field("OnStarted", &VideoController::OnStarted)
        .Method("Play", &VideoController::Play)
        .Method("Pause", &VideoController::Pause)
        .Method("Stop", &VideoController::Stop)
        .Method("Restart", &VideoController::Restart)
        .Method("ShowLoadingWidget", &VideoController::ShowLoadingWidget)
        .Method("SwitchToFullscreen", &VideoController::SwitchToFullscreen);
}

void VideoController::OnCreated() {
    // The controls are hooked up before the player's events are, so they are listening by the time
    // Prepared or Started raises anything.
    if (videoGuiControls) videoGuiControls->Initialize(*this);
    VideoPlayer& player = Player();
    player.Failed.AddListener({this, &VideoController::Failed});
    player.Ended.AddListener({this, &VideoController::Ended});
    player.Prepared.AddListener({this, &VideoController::Prepared});
    player.SeekCompleted.AddListener({this, &VideoController::SeekCompleted});
    player.Started.AddListener({this, &VideoController::Started});
    if (rawImage) rawImage->SetTexture(player.GetTexture());
    // Looping follows the project's configuration from the moment the promise delivers it. Loop
    // can change it later, but only on a prepared video.
    PraximConfig::GetConfig()
        .Then(
            this,
            [this](const std::shared_ptr<const PraximProjectConfig>& config) { Player().SetLoop(config->LoopVideos); })
        .Done();
    isSeeking = false;
}

// Dereferences without a check, so callers need videoPlayer to be set. IsPlaying, IsPrepared, Time
// and Duration test the reference themselves and answer false or 0 without one.
VideoPlayer& VideoController::Player() const {
    return *videoPlayer;
}

void VideoController::Load(const std::string& url) {
    if (isPreparing) {
        Log::Write(this, "Video is preparing, please wait.");
        return;
    }
    Log::Write(this, "Load video");
    VideoPlayer& player = Player();
    // The mute setting is read once per load; changing MuteAll later does not reach a video that
    // is already loaded through this method.
    player.SetMuted(AudioManager::Instance().MuteAll);
    isPreparing = true;
    isSeeking = false;
    player.SetUrl(url);
    player.Prepare();
}

void VideoController::Prepared() {
    // The texture is fetched again here, since the one taken in OnCreated came from before this
    // video was prepared. Size and texture are in place before Play, and the loading widget goes
    // last, once listeners have heard of the video.
    SetupVideoSizeAndTexture();
    isPreparing = false;
    Player().Play();
    if (OnPrepared) OnPrepared();
    ShowLoadingWidget(false);
}

Vector2 FitViewToVideo(const Component& view, RectTransform& sized, const VideoPlayer& player) {
    using Display = FullscreenVideoDisplay;
    // Width and height fall back separately when the player reports 0 or less. A 1920 x 1080 video
    // gives 1080 / 1920 = 0.5625 and so a height of 607.5 at the width of 1080; with neither
    // known, 380 / 640 = 0.59375 gives 641.25.
    const float aspect =
        static_cast<float>(player.Height() > 0 ? player.Height() : Display::DefaultRenderTextureHeight) /
        static_cast<float>(player.Width() > 0 ? player.Width() : Display::DefaultRenderTextureWidth);
    constexpr float width = Display::ActualWidth;
    if (const Ref<LayoutElement> layout = view.GetComponent<LayoutElement>()) {
        layout->SetPreferredWidth(width);
        layout->SetPreferredHeight(aspect * width);
        // With a layout element the width is only a preference, so `sized` keeps the width it has
        // and takes just the new height.
        sized.SetSizeDelta({sized.SizeDelta().x, aspect * width});
    } else {
        sized.SetSizeDelta({width, aspect * width});
    }
    return {width, aspect * width};
}

void VideoController::SetupVideoSizeAndTexture() {
    VideoPlayer& player = Player();
    if (rawImage) rawImage->SetTexture(player.GetTexture());
    if (fitPanelToVideo) FitViewToVideo(*this, player.GetRectTransform(), player);
}

void VideoController::Play() {
    // Nothing is raised when the video plays already, so listeners do not hear of a change that
    // did not happen.
    if (!IsPrepared() || IsPlaying()) return;
    Player().Play();
    RaisePlayState(true);
}

void VideoController::Pause() {
    if (!IsPrepared() || !IsPlaying()) return;
    Player().Pause();
    RaisePlayState(false);
    isSeeking = false;
}

void VideoController::Stop() {
    // Cleared ahead of the check below, because a video still being prepared is not playing yet;
    // otherwise Load would go on refusing new videos after a stop.
    isPreparing = false;
    if (!IsPlaying()) return;
    Player().Stop();
    RaisePlayState(false);
    isSeeking = false;
}

void VideoController::Restart() {
    if (!IsPrepared()) return;
    Player().Stop();
    Play();
}

void VideoController::Loop(bool loop) {
    if (IsPrepared()) Player().SetLoop(loop);
}

bool VideoController::Seek(float normalizedTime) {
    const VideoPlayer& player = Player();
    if (!IsPrepared()) return false;
    if (!player.CanSeek()) {
        Log::Write(this, "Supplied video does not support seeking, please check documentation for supported formats.",
                   LogKind::Error);
        return false;
    }
    if (isSeeking) {
        Log::Write(this, "Already seeking, will not seek again", LogKind::Error);
        return false;
    }
    Log::Write(this, "Seeking");
    isSeeking = true;
    // The old time is noted before the player is told to move, because SeekCompleted compares the
    // clock with it.
    timeBeforeSeeking = player.Time();
    // The fraction is clamped to 0 to 1 and scaled by whole seconds: 0.5 of a 90-second video
    // seeks to 45, and 1.4 counts as 1 and seeks to 90.
    Player().Seek(std::clamp(normalizedTime, 0.0f, 1.0f) * static_cast<float>(Duration()));
    return true;
}

void VideoController::SeekCompleted() {
    // The player's clock takes a moment to show the new time; the controls wait for that before they read it.
    Execute::Promise::OnCondition({this, [this] { return std::abs(Player().Time() - timeBeforeSeeking) > 0.1; }})
        .Then(this, [] { return Execute::Promise::OnFrameEnd(); })
        .Then(this, [this] { isSeeking = false; })
        .Done();
}

void VideoController::ShowLoadingWidget(bool show) {
    if (loadingWidget) loadingWidget->SetActive(show);
}

void VideoController::Started() {
    VideoPlayer& player = Player();
    Log::Write(this, fmt::format("VideoPlayer Started {}", static_cast<bool>(player.GetTexture())));
    Log::Write(this, fmt::format("SIZE: {} x {}", player.Width(), player.Height()));
    RaisePlayState(true);
    OnStarted.Invoke();
}

void VideoController::SwitchToFullscreen() {
    // The panel's controls let go first: BindToFullscreenAndShow makes the display's controls
    // assign the same two callbacks, and a later UnInitialize would wipe those out.
    if (videoGuiControls) {
        videoGuiControls->UnInitialize(*this);
        videoGuiControls->SetEnabled(false);
    }
    VideoManager::Instance().BindToFullscreenAndShow(*this);
}

void VideoController::OnSwitchFromFullscreen() {
    if (videoGuiControls) {
        videoGuiControls->SetEnabled(true);
        videoGuiControls->Initialize(*this);
    }
    // The video may have been played or paused while it was away, so the state is raised again for
    // the controls that have just been hooked up.
    RaisePlayState(IsPlaying());
}

void VideoController::Ended() {
    Log::Write(this, "VideoPlayer looping");
    if (VideoManager::Exists() && VideoManager::Instance().IsFullscreen()) {
        // Pausing comes before leaving, while the display's controls are still bound to hear of
        // it. ExitFullscreen then leads back to OnSwitchFromFullscreen, which raises the state for
        // the panel's own controls.
        Pause();
        VideoManager::Instance().ExitFullscreen();
        return;
    }
    if (videoGuiControls) videoGuiControls->ShowControls(false);
    // A looping video goes on playing, so its state has not changed and nothing is raised.
    if (!Player().Loop()) RaisePlayState(false);
}

void VideoController::Failed(const std::string& reason) {
    isPreparing = false;
    Log::Write(this, "VideoPlayer Error: " + reason, LogKind::Warning);
    ShowLoadingWidget(false);
}

void VideoController::RaisePlayState(bool playing) {
    if (OnPlayStateChanged) OnPlayStateChanged(playing);
}

bool VideoController::IsPlaying() const {
    return videoPlayer && videoPlayer->IsPlaying();
}

bool VideoController::IsPrepared() const {
    return videoPlayer && videoPlayer->IsPrepared();
}

float VideoController::Time() const {
    return videoPlayer ? static_cast<float>(videoPlayer->Time()) : 0;
}

uint32_t VideoController::Duration() const {
    if (!videoPlayer) return 0;
    const int64_t frames = videoPlayer->FrameCount();
    const double rate = videoPlayer->FrameRate();
    // Both the frame count and the rate are needed; a rate close to zero counts as unknown, which
    // also keeps the division below from blowing up.
    if (frames == 0 || std::abs(rate) < 0.001) return 0;
    // The fraction of a second is cut off: 2700 frames at 30 per second give 90, and 100 frames
    // give 3 rather than 3.33.
    return static_cast<uint32_t>(static_cast<double>(frames) / rate);
}

float VideoController::NormalizedTime() const {
    const uint32_t duration = Duration();
    // Because the duration is cut to whole seconds, the result can pass 1 near the end: 3.3
    // seconds into a video counted as 3 gives 1.1.
    return duration == 0 ? 0 : Time() / static_cast<float>(duration);
}

}  // namespace Praxim
