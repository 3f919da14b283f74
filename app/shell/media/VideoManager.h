#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class FullscreenPanel;
class RawImage;
class VideoController;
class VideoGuiControls;

/// A whole screen that a video is lent to, with controls of its own. The rotated one shows the picture on its side,
/// for a phone held upright.
class FullscreenVideoDisplay final : public Component {
public:
    static void Describe(TypeBuilder<FullscreenVideoDisplay>& type);

    /// The width of the canvas, which a video that sizes its panel is laid out at.
    static constexpr int ActualWidth = 1080;
    /// The size taken for a video that does not say its own.
    static constexpr int DefaultRenderTextureWidth = 640;
    static constexpr int DefaultRenderTextureHeight = 380;

    /// Shows the controller's video here, and takes over its controls.
    void BindController(VideoController& controller);
    /// Gives the video back to its panel.
    void ReturnToOwner();
    float GetWidth() const;

    FullscreenPanel& Panel() const;

private:
    Ref<RawImage> rawImage;
    Ref<VideoGuiControls> videoGuiControls;
    /// Lays the display out at the video's aspect.
    bool fitPanelToVideo = false;
    bool isRotated = false;
    Ref<VideoController> videoController;
};

/// Where a browser build would let a video leave full screen or force it. This is no browser build, so the dialog
/// takes itself away as soon as it is made; asked for anything before that, it says so and goes.
class WebGlFullscreenDialog final : public Component {
public:
    static void Describe(TypeBuilder<WebGlFullscreenDialog>& type);

    void RunWindowed();
    void RunFullscreen();

    FullscreenPanel& Panel() const;

private:
    void OnCreated() override;
};

/// Lends a panel's video to a full-screen display, and takes it back.
class VideoManager final : public Highlander<VideoManager> {
public:
    static void Describe(TypeBuilder<VideoManager>& type);

    /// A second screen gets the picture the right way up; this program has one window, so it never does.
    static bool ShouldBePlayedLandscape() { return false; }

    bool IsFullscreen() const;
    void BindToFullscreenAndShow(VideoController& controller);
    void ExitFullscreen();
    void ShowFullscreenPanel(bool show);

    FullscreenVideoDisplay& Display() const;

private:
    void OnStart() override;

    Ref<FullscreenVideoDisplay> standard;
    Ref<FullscreenVideoDisplay> rotated;
};

}  // namespace Praxim
