#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "framework/events/binding/Observable.h"
#include "framework/minigames/model/MediaElement.h"

namespace Praxim::MinigamePanels {

/// Shows a media element: its text in the current language and its picture, which it fetches from the content cache,
/// with the scene's default picture while there is none. It is ready while no picture is on its way.
class MediaElementView final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<MediaElementView>& type);

    /// Resolves once the view is ready: at once without a picture, else on the first frame after it has arrived.
    Promise PopulateWith(const std::optional<MediaElement>& element);
    void Populate(const std::optional<MediaElement>& element) { PopulateWith(element).Done(); }
    bool IsReady() const { return !isLoadingVisualContent; }

    const std::string& MediaText() const { return mediaText; }
    void SetMediaText(std::string value) { mediaText.Set(std::move(value)); }
    /// None shows the default picture.
    const std::shared_ptr<Texture>& ImageTexture() const { return imageTexture; }
    void SetImageTexture(std::shared_ptr<Texture> value);
    bool HasAudio() const { return hasAudio; }
    bool HasVideo() const { return hasVideo; }
    bool HasImage() const { return hasImage; }
    bool IsLoadingVisualContent() const { return isLoadingVisualContent; }
    /// Width by height of the picture; 0 without one.
    float VisualContentAspectRatio() const;
    bool HasVisualContent() const { return hasImage || hasVideo || hasAudio; }

private:
    void OnTexture(const std::string& name, const std::shared_ptr<Texture>& texture);

    std::shared_ptr<Texture> defaultImageTexture;
    std::optional<MediaElement> shown;
    StringObservable mediaText{this, "MediaText"};
    TextureObservable imageTexture{this, "ImageTexture", nullptr, {"VisualContentAspectRatio"}};
    BoolObservable hasAudio{this, "HasAudio", false, {"HasVisualContent"}};
    BoolObservable hasVideo{this, "HasVideo", false, {"HasVisualContent"}};
    BoolObservable hasImage{this, "HasImage", false, {"HasVisualContent"}};
    BoolObservable isLoadingVisualContent{this, "IsLoadingVisualContent", false};
};

}  // namespace Praxim::MinigamePanels
