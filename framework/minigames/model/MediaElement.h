#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/minigames/model/ResourceElement.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

/// A text with an optional picture, video and sound, each named as a resource of the content server.
struct MediaElement {
    static void Describe(TypeBuilder<MediaElement>& type);

    bool HasImage() const { return !Image.empty(); }
    bool HasVideo() const { return !Video.empty(); }
    bool HasAudio() const { return !Audio.empty(); }

    bool operator==(const MediaElement&) const = default;

    /// The text, else the name of the video, the sound or the picture, else "MediaElement".
    std::string ToString() const;

    LocalizedString Text;
    std::string Image;
    std::string Video;
    std::string Audio;
};

/// What one answer shows.
struct CompetenceAnswer : ResourceElement {
    static void Describe(TypeBuilder<CompetenceAnswer>& type);

    MediaElement Alternative;
};

struct MultipleChoiceAnswer : CompetenceAnswer {
    static void Describe(TypeBuilder<MultipleChoiceAnswer>& type);

    bool IsCorrect = false;
};

/// An area of a question's picture. Coordinates are fractions of the picture.
struct HotspotShape {
    static void Describe(TypeBuilder<HotspotShape>& type);
    virtual ~HotspotShape() = default;
};

/// Spans horizontally from `Left` to 1 - `Right`, and vertically from `Bottom` to 1 - `Top`, measured bottom-up.
struct HotspotRectangle final : HotspotShape {
    static void Describe(TypeBuilder<HotspotRectangle>& type);

    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};

/// The centre is measured from the top left; the radius is a fraction of the picture's width.
struct HotspotCircle final : HotspotShape {
    static void Describe(TypeBuilder<HotspotCircle>& type);

    double CenterX = 0;
    double CenterY = 0;
    double Radius = 0;
};

struct HotspotAnswer : CompetenceAnswer {
    static void Describe(TypeBuilder<HotspotAnswer>& type);

    /// Null when the document gives none.
    std::shared_ptr<HotspotShape> Hotspot;
};

struct ChoiceChainAnswerPair : ResourceData {
    static void Describe(TypeBuilder<ChoiceChainAnswerPair>& type);

    CompetenceAnswer Correct;
    CompetenceAnswer Incorrect;
};

/// Two answers that belong together.
struct ConnectAnswer : ResourceData {
    static void Describe(TypeBuilder<ConnectAnswer>& type);

    CompetenceAnswer Left;
    CompetenceAnswer Right;
};

}  // namespace Praxim
