#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class AudioClip;
class Sprite;

/// Where question panels and media views fetch the content's pictures, videos and sounds by file name. Each request
/// is answered once; the content cache keeps what it fetched, so the pool keeps nothing.
class QuizAssetPool final : public Highlander<QuizAssetPool> {
public:
    static void Describe(TypeBuilder<QuizAssetPool>& type);

    /// A missing name, or a picture that cannot be had, answers the placeholder.
    void GetSprite(const std::optional<std::string>& fileName, ActionOf<const std::shared_ptr<Sprite>&> callback);
    /// Where the video can be played from, and whether it is there.
    void GetVideo(const std::optional<std::string>& fileName, ActionOf<const std::string&, bool> callback);
    /// None when it cannot be had.
    void GetAudio(const std::optional<std::string>& fileName, ActionOf<const std::shared_ptr<AudioClip>&> callback);

    /// The content name for a file name: without ".png", ".jpg" or the extension given.
    static std::string ContentName(std::string fileName, std::initializer_list<std::string_view> extensions);

private:
    std::shared_ptr<Sprite> missingSprite;
};

}  // namespace Praxim
