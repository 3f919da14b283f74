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

    /// Shows the controller's video here, and takes over its controls.
    void BindController(VideoController& controller);
    /// Gives the video back to its panel.
    void ReturnToOwner();
    float GetWidth() const;

    FullscreenPanel& Panel() const;

private:
    Ref<RawImage> rawImage;
    Ref<VideoGuiControls> videoGuiControls;
    bool isRotated = false;
    Ref<VideoController> videoController;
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
