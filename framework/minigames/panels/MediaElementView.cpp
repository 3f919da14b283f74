/*
 * Shows one media element at a time and tells callers when its picture has settled. `PopulateWith`
 * copies the element's text and flags into observables, starts the fetch of a picture if there is
 * one, and returns a promise tied to the loading flag. `OnTexture` ends the fetch by clearing that
 * flag, which is what the promise waits for.
 */
#include "framework/minigames/panels/MediaElementView.h"

#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim::MinigamePanels {

void MediaElementView::Describe(TypeBuilder<MediaElementView>& type) {
    type.Base<ObservableBehaviour>()
        .Field("defaultImageTexture", &MediaElementView::defaultImageTexture)
        .Property("MediaText", &MediaElementView::MediaText, &MediaElementView::SetMediaText)
        .Property("ImageTexture", &MediaElementView::ImageTexture, &MediaElementView::SetImageTexture)
        .Property("HasAudio", &MediaElementView::HasAudio)
        .Property("HasVideo", &MediaElementView::HasVideo)
        .Property("HasImage", &MediaElementView::HasImage)
        .Property("IsLoadingVisualContent", &MediaElementView::IsLoadingVisualContent)
        .Property("VisualContentAspectRatio", &MediaElementView::VisualContentAspectRatio)
        .Property("HasVisualContent", &MediaElementView::HasVisualContent);
}

void MediaElementView::SetImageTexture(std::shared_ptr<Texture> value) {
    imageTexture.Set(value ? std::move(value) : defaultImageTexture);
}

float MediaElementView::VisualContentAspectRatio() const {
    const std::shared_ptr<Texture>& texture = imageTexture.Value();
    // A picture of 1600 by 900 gives about 1.78. The height is checked first to avoid a division
    // by zero.
    if (!texture || texture->Height() == 0) return 0;
    return static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
}

Promise MediaElementView::PopulateWith(const std::optional<MediaElement>& element) {
    if (!element) {
        shown.reset();
        SetImageTexture(nullptr);
        SetMediaText("");
        return Promise::Resolved();
    }
    // An element equal to the one shown is not fetched again; its caller merely waits for any
    // fetch still running.
    if (shown != element) {
        // The default picture replaces the old one at once, so it does not stay beside the new
        // text.
        SetImageTexture(nullptr);
        shown = element;
        SetMediaText(element->Text.Value());
        hasAudio.Set(element->HasAudio());
        hasVideo.Set(element->HasVideo());
        hasImage.Set(element->HasImage());
        if (element->HasImage()) {
            // Raised before the fetch, so that a callback arriving at once would clear it and not
            // be overwritten.
            isLoadingVisualContent.Set(true);
            const std::string name = element->Image;
            VersionedTexture::Get(
                name, {this, [this, name](const std::shared_ptr<Texture>& texture) { OnTexture(name, texture); }});
        }
    }
    if (IsReady()) return Promise::Resolved();
    return Execute::Promise::OnCondition({this, [this] { return IsReady(); }});
}

void MediaElementView::OnTexture(const std::string& name, const std::shared_ptr<Texture>& texture) {
    if (!texture) Log::Write(this, "Image null! => " + name, LogKind::Error);
    Log::Write(this, std::string("Image Loaded: ") + (texture ? name : "none"));
    // The element may have changed while the picture was on its way.
    if (shown && shown->HasImage()) SetImageTexture(texture);
    // Cleared for a null texture too, so a failed picture releases those who wait and leaves the
    // default in view.
    isLoadingVisualContent.Set(false);
}

}  // namespace Praxim::MinigamePanels
