/*
 * Describes media texts, answers and hotspot shapes to the type system, and picks the string that
 * stands for a media element. An answer type names its base first, so a multiple choice or hotspot
 * answer carries the `Alternative` of the plain answer beside its own field. The two shapes hang
 * together through the list of kinds on their base.
 */
#include "framework/minigames/model/MediaElement.h"

#include "framework/foundation/serialization/XmlAnnotations.h"

namespace Praxim {

void MediaElement::Describe(TypeBuilder<MediaElement>& type) {
    type.Field("Text", &MediaElement::Text)
        .Field("Image", &MediaElement::Image)
        .Field("Video", &MediaElement::Video)
        .Field("Audio", &MediaElement::Audio)
        .Property("HasImage", &MediaElement::HasImage)
        .Property("HasVideo", &MediaElement::HasVideo)
        .Property("HasAudio", &MediaElement::HasAudio);
}

// Text wins, then video, sound and picture. With no text, a picture "a.png" and a sound "b.mp3",
// the result is "b.mp3".
std::string MediaElement::ToString() const {
    if (std::string text = Text.Value(); !text.empty()) return text;
    if (HasVideo()) return Video;
    if (HasAudio()) return Audio;
    if (HasImage()) return Image;
    return "MediaElement";
}

void CompetenceAnswer::Describe(TypeBuilder<CompetenceAnswer>& type) {
    type.Base<ResourceElement>().Field("Alternative", &CompetenceAnswer::Alternative);
}

void MultipleChoiceAnswer::Describe(TypeBuilder<MultipleChoiceAnswer>& type) {
    type.Base<CompetenceAnswer>().Field("IsCorrect", &MultipleChoiceAnswer::IsCorrect);
}

// `HotspotAnswer` holds only a pointer to this base, which has no fields, so the concrete shapes
// have to be listed here.
void HotspotShape::Describe(TypeBuilder<HotspotShape>& type) {
    type.Annotate(Xml::Kinds<HotspotRectangle, HotspotCircle>());
}

// All four are insets from the edges: `Left` 0.2 and `Right` 0.3 cover 0.2 to 0.7 of the width.
void HotspotRectangle::Describe(TypeBuilder<HotspotRectangle>& type) {
    type.Base<HotspotShape>()
        .Field("Left", &HotspotRectangle::Left)
        .Field("Right", &HotspotRectangle::Right)
        .Field("Top", &HotspotRectangle::Top)
        .Field("Bottom", &HotspotRectangle::Bottom);
}

void HotspotCircle::Describe(TypeBuilder<HotspotCircle>& type) {
    type.Base<HotspotShape>()
        .Field("CenterX", &HotspotCircle::CenterX)
        .Field("CenterY", &HotspotCircle::CenterY)
        .Field("Radius", &HotspotCircle::Radius);
}

void HotspotAnswer::Describe(TypeBuilder<HotspotAnswer>& type) {
    type.Base<CompetenceAnswer>().Field("Hotspot", &HotspotAnswer::Hotspot);
}

void ChoiceChainAnswerPair::Describe(TypeBuilder<ChoiceChainAnswerPair>& type) {
    type.Base<ResourceData>()
        .Field("Correct", &ChoiceChainAnswerPair::Correct)
        .Field("Incorrect", &ChoiceChainAnswerPair::Incorrect);
}

void ConnectAnswer::Describe(TypeBuilder<ConnectAnswer>& type) {
    type.Base<ResourceData>().Field("Left", &ConnectAnswer::Left).Field("Right", &ConnectAnswer::Right);
}

}  // namespace Praxim
