/*
 * Turns file names into content names and asks the versioned content cache for the sprite, video
 * or audio clip behind them. The three getters share ContentName and differ in how they answer
 * when there is nothing to deliver.
 */
#include "app/shell/assets/QuizAssetPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

void QuizAssetPool::Describe(TypeBuilder<QuizAssetPool>& type) {
    type.Base<ObservableBehaviour>().Field("missingSprite", &QuizAssetPool::missingSprite);
}

// Removes each occurrence, not just a suffix: "a.png.png" becomes "a" and "a.jpg.old" becomes
// "a.old". Matching is case-sensitive, so "a.PNG" stays as it is. An extension must not be empty,
// since an empty one would be found again without end.
std::string QuizAssetPool::ContentName(std::string fileName, std::initializer_list<std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        for (size_t at = fileName.find(extension); at != std::string::npos; at = fileName.find(extension, at)) {
            fileName.erase(at, extension.size());
        }
    }
    return fileName;
}

void QuizAssetPool::GetSprite(const std::optional<std::string>& fileName,
                              ActionOf<const std::shared_ptr<Sprite>&> callback) {
    if (!callback) return;
    // Answered within the call, without asking the cache.
    if (!fileName || fileName->empty()) return callback(missingSprite);
    VersionedSprite::Get(
        ContentName(*fileName, {".jpg", ".png"}),
        {this, [this, callback](const std::shared_ptr<Sprite>& sprite) { callback(sprite ? sprite : missingSprite); }});
}

void QuizAssetPool::GetVideo(const std::optional<std::string>& fileName, ActionOf<const std::string&, bool> callback) {
    // Without a name the callback is not called at all, unlike in GetSprite.
    if (!fileName || fileName->empty() || !callback) return;
    VersionedVideo::Get(ContentName(*fileName, {".mp4"}),
                        Detached([callback](const std::optional<std::string>& location) {
                            callback(location.value_or(""), location.has_value());
                        }));
}

void QuizAssetPool::GetAudio(const std::optional<std::string>& fileName,
                             ActionOf<const std::shared_ptr<AudioClip>&> callback) {
    if (!fileName || fileName->empty() || !callback) return;
    VersionedAudioClip::Get(ContentName(*fileName, {".wav"}), callback);
}

}  // namespace Praxim
