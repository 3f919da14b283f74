/*
 * Decides whether a piece of content is shown as a picture or a video, and fetches it
 * asynchronously. Each new request raises a counter, and an answer is used only if the counter
 * still has the value it had when the answer was asked for. The video controller is optional;
 * without it the observable state is still kept, but nothing plays.
 */
#include "app/shell/media/MediaPanel.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/media/VideoController.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

void MediaPanel::Describe(TypeBuilder<MediaPanel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("videoController", &MediaPanel::videoController)
        .Field("leaveVisibleIfNoMedia", &MediaPanel::leaveVisibleIfNoMedia)
        .Property("Sprite", &MediaPanel::Sprite)
        .Property("HasImage", &MediaPanel::HasImage)
        .Property("HasVideo", &MediaPanel::HasVideo)
        .Property("ShowVideoNotFound", &MediaPanel::ShowVideoNotFound)
        .Property("ShowVideoOverlay", &MediaPanel::ShowVideoOverlay)
        .Property("ShowPlayButton", &MediaPanel::ShowPlayButton)
        .Field("OnVideoStarted", &MediaPanel::OnVideoStarted);
}

void MediaPanel::OnCreated() {
    if (videoController) videoController->OnStarted.AddListener({this, &MediaPanel::RaiseVideoStarted});
}

void MediaPanel::SetMediaElement(const MediaElement& element) {
    ++request;
    // The name in the image field may belong to a video, so its version decides. Such an element
    // sets hasVideo and not hasImage, and its image name is later passed to SetVideo.
    const std::optional<OrvaneVersion> version =
        element.HasImage() ? VersionHandler::Instance().GetOrvaneVersion(element.Image) : std::nullopt;
    const bool imageIsVideo = version && version->Type == VersionType::Video;
    hasImage.Set(element.HasImage() && !imageIsVideo);
    hasVideo.Set(imageIsVideo || element.HasVideo());
    showVideoNotFound.Set(false);
    // An earlier element without media may have hidden the panel, and SetVideo waits until it is
    // active.
    Object().SetActive(true);

    // A real picture wins when the element has both a picture and a video.
    if (hasImage) {
        QuizAssetPool::Instance().GetSprite(
            element.Image, {this, [this, wanted = request](const std::shared_ptr<Praxim::Sprite>& picture) {
                                if (wanted == request) ShowSprite(picture);
                            }});
    } else if (hasVideo) {
        SetVideo(imageIsVideo ? element.Image : element.Video);
    } else if (leaveVisibleIfNoMedia) {
        sprite.Set(nullptr);
    } else {
        Object().SetActive(false);
    }
}

void MediaPanel::ShowSprite(const std::shared_ptr<Praxim::Sprite>& picture) {
    sprite.Set(picture);
    // A video replaced by this picture may have left the loading widget on, as its dropped answer
    // no longer turns it off.
    if (videoController) videoController->ShowLoadingWidget(false);
}

void MediaPanel::SetVideo(const std::string& video) {
    // Counted here too, since SetVideo can be called directly. Coming from SetMediaElement the
    // counter rises twice, say from 4 to 6, which is harmless because only equality matters.
    const int wanted = ++request;
    if (videoController) videoController->ShowLoadingWidget(true);
    hasVideo.Set(true);
    Execute::OnCondition({this, [this] { return Object().ActiveInHierarchy(); }},
                         {this, [this, wanted, video] {
                              VersionedVideo::Get(video, {this, [this, wanted](const std::optional<std::string>& url) {
                                                              if (wanted == request) PlayVideo(url);
                                                          }});
                          }});
}

void MediaPanel::PlayVideo(const std::optional<std::string>& address) {
    // A missing and an empty address both mean that the video was not found.
    if (!address || address->empty()) {
        showVideoNotFound.Set(true);
        if (videoController) videoController->ShowLoadingWidget(false);
        return;
    }
    videoUrl = *address;
    if (videoController) videoController->Load(videoUrl);
}

void MediaPanel::Unload() {
    // Makes answers still under way outdated, so none of them fills the panel after unloading.
    ++request;
    // Pictures come from the content cache, which shares them; letting go of them is all that releasing takes.
    sprite.Set(nullptr);
    if (hasVideo && videoController) videoController->Stop();
}

}  // namespace Praxim
