#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class RawImage;
class SceneObject;
class VideoGuiControls;
class VideoPlayer;

/// Plays one video inside a panel, into its raw image, with its on-screen controls.
/// Lays a view out at the canvas' width and the video's aspect: through the view's layout element when it has one,
/// and with `sized` as high as that in any case. Returns that size.
Vector2 FitViewToVideo(const Component& view, RectTransform& sized, const VideoPlayer& player);

class VideoController final : public Component {
public:
    static void Describe(TypeBuilder<VideoController>& type);

    /// Ignored while another is being prepared; it plays once it is.
    void Load(const std::string& url);
    void Play();
    void Pause();
    void Stop();
    void Restart();
    void Loop(bool loop);
    /// To that fraction of the video. False for a video that cannot seek, is not prepared, or is seeking already.
    bool Seek(float normalizedTime);
    void ShowLoadingWidget(bool show);
    /// Lends the video to the full-screen display; `OnSwitchFromFullscreen` follows when it comes back.
    void SwitchToFullscreen();
    void OnSwitchFromFullscreen();

    bool IsPlaying() const;
    bool IsPrepared() const;
    bool IsSeeking() const { return isSeeking; }
    float Time() const;
    /// Whole seconds; 0 while it is not known.
    uint32_t Duration() const;
    float NormalizedTime() const;
    VideoPlayer& Player() const;

    /// When a video has been prepared.
    Action OnPrepared;
    /// With whether it now plays.
    ActionOf<bool> OnPlayStateChanged;
    EngineEvent<> OnStarted;

private:
    void OnCreated() override;

    void Prepared();
    void Started();
    void Ended();
    void SeekCompleted();
    void Failed(const std::string& reason);
    void SetupVideoSizeAndTexture();
    void RaisePlayState(bool playing);

    Ref<RawImage> rawImage;
    Ref<VideoPlayer> videoPlayer;
    Ref<VideoGuiControls> videoGuiControls;
    bool fitPanelToVideo = false;
    Ref<SceneObject> loadingWidget;
    bool isPreparing = false;
    bool isSeeking = false;
    double timeBeforeSeeking = 0;
};

}  // namespace Praxim
