#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class VideoController;
struct MediaElement;

/// Shows the picture of a piece of content, or else plays its video. Its sound is left to whoever shows it.
///
///     <MediaPanel videoController="@video"/>
///     <Object active="{HasImage}"><Image sprite="{Sprite}" preserveAspect="true"/></Object>
class MediaPanel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<MediaPanel>& type);

    /// Hides the panel when there is neither a picture nor a video, unless it is to stay visible.
    void SetMediaElement(const MediaElement& element);
    /// Plays a video of the content, once the panel is on screen.
    void SetVideo(const std::string& video);
    /// Stops the video and lets go of the picture.
    void Unload();

    const std::shared_ptr<Praxim::Sprite>& Sprite() const { return sprite; }
    bool HasImage() const { return hasImage; }
    bool HasVideo() const { return hasVideo; }
    bool ShowVideoNotFound() const { return showVideoNotFound; }
    /// For a view of its own; the panel leaves them off.
    bool ShowVideoOverlay() const { return showVideoOverlay; }
    bool ShowPlayButton() const { return showPlayButton; }

    /// When the video starts to play.
    EngineEvent<> OnVideoStarted;

private:
    void OnCreated() override;
    void ShowSprite(const std::shared_ptr<Praxim::Sprite>& picture);
    void PlayVideo(const std::optional<std::string>& address);
    void RaiseVideoStarted() { OnVideoStarted.Invoke(); }

    Ref<VideoController> videoController;
    bool leaveVisibleIfNoMedia = false;
    std::string videoUrl;
    /// Counts requests, so that a picture or video that arrives for an element shown before is dropped.
    int request = 0;

    SpriteObservable sprite{this, "Sprite"};
    BoolObservable hasVideo{this, "HasVideo"};
    BoolObservable hasImage{this, "HasImage"};
    BoolObservable showVideoNotFound{this, "ShowVideoNotFound"};
    BoolObservable showVideoOverlay{this, "ShowVideoOverlay"};
    BoolObservable showPlayButton{this, "ShowPlayButton"};
};

}  // namespace Praxim
