/*
 * Lends a panel's video to one of two full-screen displays and hands it back.
 * BindToFullscreenAndShow binds the controller to the chosen display and opens its panel;
 * ExitFullscreen returns the video to its owner and then closes the panel. No second player is
 * involved: the display shows the texture of the controller's own player and hooks its own
 * controls to that controller. ShouldBePlayedLandscape picks the display for every step, so
 * binding, showing and leaving all act on the same one.
 */
#include "app/shell/media/VideoManager.h"

#include <fmt/format.h>

#include "app/shell/media/VideoController.h"
#include "app/shell/media/VideoGuiControls.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "framework/foundation/log/Log.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {

void FullscreenVideoDisplay::Describe(TypeBuilder<FullscreenVideoDisplay>& type) {
    type.Base<Component>()
        .Field("rawImage", &FullscreenVideoDisplay::rawImage)
        .Field("videoGuiControls", &FullscreenVideoDisplay::videoGuiControls)
        .Field("fitPanelToVideo", &FullscreenVideoDisplay::fitPanelToVideo)
        .Field("isRotated", &FullscreenVideoDisplay::isRotated);
}

// Relies on a FullscreenPanel sitting on the same object; the result is not checked.
FullscreenPanel& FullscreenVideoDisplay::Panel() const {
    return *GetComponent<FullscreenPanel>();
}

void FullscreenVideoDisplay::BindController(VideoController& controller) {
    Log::Write(this, "Bind controller");
    // A video bound earlier is released first, or its controller would go on calling these
    // controls after they have moved to the new one.
    if (videoController && videoGuiControls) videoGuiControls->UnInitialize(*videoController);
    videoController = controller;
    // The display shows the player's own picture, at the size that it is laid out at.
    const std::shared_ptr<Texture>& picture = controller.Player().GetTexture();
    Vector2 size = GetRectTransform().Size();
    if (fitPanelToVideo) {
        size = FitViewToVideo(*this, GetRectTransform(), controller.Player());
    } else if (isRotated || VideoManager::ShouldBePlayedLandscape()) {
        // A picture on its side has its width and height swapped: 1080 x 1920 is reported as 1920
        // x 1080. The size goes no further than the log line below; the layout itself is changed
        // by FitViewToVideo.
        size = {size.y, size.x};
    }
    Log::Write(this, fmt::format("Setting rendertexture: {} Width: {} Height: {} Rotated?: {}",
                                 picture ? picture->Name() : "none", size.x, size.y, isRotated));
    if (rawImage) rawImage->SetTexture(picture);
    Log::Write(this, "After Setting rendertexture");
    if (videoGuiControls) {
        videoGuiControls->Initialize(controller);
        videoGuiControls->SetEnabled(true);
    }
    Log::Write(this, "Bind controller End");
}

// Undoes BindController. The display's controls must let go before the owner is called, because
// the owner's controls then assign the same callbacks, and clearing them afterwards would leave
// the panel's buttons deaf.
void FullscreenVideoDisplay::ReturnToOwner() {
    if (videoGuiControls) {
        if (videoController) videoGuiControls->UnInitialize(*videoController);
        videoGuiControls->SetEnabled(false);
    }
    if (rawImage) rawImage->SetTexture(nullptr);
    // The reference is emptied before the owner is called, so the display no longer holds the
    // video when OnSwitchFromFullscreen runs. With nothing bound, no one is called.
    if (const Ref<VideoController> owner = std::exchange(videoController, nullptr)) owner->OnSwitchFromFullscreen();
}

float FullscreenVideoDisplay::GetWidth() const {
    return GetRectTransform().Size().x;
}

void WebGlFullscreenDialog::Describe(TypeBuilder<WebGlFullscreenDialog>& type) {
    type.Base<Component>()
        .Method("RunWindowed", &WebGlFullscreenDialog::RunWindowed)
        .Method("RunFullscreen", &WebGlFullscreenDialog::RunFullscreen);
}

void WebGlFullscreenDialog::OnCreated() {
    Log::Write(this, "This is not a WebGL build, WebGlFullscreenDialog will destroy self!");
    Object().Destroy();
}

void WebGlFullscreenDialog::RunWindowed() {
    Log::Write(this, "Not a WebGL build, will not force windowed. WebGlFullscreenDialog should have self destructed!",
               LogKind::Error);
    Object().Destroy();
}

void WebGlFullscreenDialog::RunFullscreen() {
    Log::Write(this, "Not a WebGL build, will not force fullscreen. WebGlFullscreenDialog should have self destructed!",
               LogKind::Error);
    Object().Destroy();
}

FullscreenPanel& WebGlFullscreenDialog::Panel() const {
    return *GetComponent<FullscreenPanel>();
}

void VideoManager::Describe(TypeBuilder<VideoManager>& type) {
    type.Base<Component>()
        .Field("standard", &VideoManager::standard)
        .Field("rotated", &VideoManager::rotated)
        .Method("ExitFullscreen", &VideoManager::ExitFullscreen);
}

// Ends with the standard display inactive and the rotated one active, which is the one that
// Display picks while ShouldBePlayedLandscape answers false.
void VideoManager::OnStart() {
    if (standard) standard->Object().SetActive(false);
    if (rotated) rotated->Object().SetActive(false);
    if (rotated) rotated->Object().SetActive(true);
}

// Needs the chosen display to be set. IsFullscreen tests the reference instead, so ExitFullscreen,
// which asks it first, is also fine without a display.
FullscreenVideoDisplay& VideoManager::Display() const {
    return ShouldBePlayedLandscape() ? *standard : *rotated;
}

bool VideoManager::IsFullscreen() const {
    const Ref<FullscreenVideoDisplay>& display = ShouldBePlayedLandscape() ? standard : rotated;
    // A panel that is still opening counts as full screen, so a video that ends during the opening
    // can already leave it.
    return display && display->Panel().IsShownOrInShowTransision();
}

void VideoManager::BindToFullscreenAndShow(VideoController& controller) {
    // Binding comes before showing, so the panel opens with the new picture and controls in place.
    Display().BindController(controller);
    ShowFullscreenPanel(true);
}

void VideoManager::ExitFullscreen() {
    if (!IsFullscreen()) return;
    // The owner has its video back before the panel starts to hide.
    Display().ReturnToOwner();
    ShowFullscreenPanel(false);
}

void VideoManager::ShowFullscreenPanel(bool show) {
    FullscreenPanel& panel = Display().Panel();
    show ? panel.Show() : panel.Hide();
}

}  // namespace Praxim
