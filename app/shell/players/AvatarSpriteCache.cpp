/*
 * Shares avatar pictures between the images that show them, counting uses by avatar id. A request
 * is answered from memory, then from the device, and last by a download. Until a download ends its
 * use stands in pendingUses; Deliver then moves it into spriteCache. FreeUpSprite takes a use from
 * whichever of the two holds it, and the last one drops the picture. Each request therefore needs
 * exactly one matching free.
 */
#include "app/shell/players/AvatarSpriteCache.h"

#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/shell/players/AvatarDataLoader.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Background.h"
#include "engine/ui/graphics/Image.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

std::filesystem::path LocalFile(int id) {
    // Id 12 is kept as "12.png". The address plays no part in the name, so a stored file serves
    // that id until it is removed.
    return AvatarDataLoader::LocalFolder() / (std::to_string(id) + ".png");
}

void Show(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace

void AvatarSpriteCache::Describe(TypeBuilder<AvatarSpriteCache>& type) {
    type.Base<ObservableBehaviour>();
}

void AvatarSpriteCache::LoadAndSetSpriteInto(const std::string& url, Ref<Image> image, int& id) {
    const Avatar& avatar = AvatarDataLoader::Instance().GetAvatarData(url);
    // The id is that of the avatar found, which is the default one's for an unknown address. The
    // caller must free this id, since uses are not counted by address.
    id = avatar.id;
    ApplyAvatarToImage(avatar, std::move(image));
}

void AvatarSpriteCache::LoadAndSetSpriteInto(const Avatar& avatar, Ref<Image> image) {
    ApplyAvatarToImage(avatar, std::move(image));
}

void AvatarSpriteCache::ApplyAvatarToImage(Avatar avatar, Ref<Image> image) {
    // Only the address is replaced. The id stays, so the default picture is then counted under the
    // id that was asked for, and the caller's free still matches.
    if (AvatarDataLoader::FixExtensions(avatar.Url()).empty()) {
        avatar.SetUrl(AvatarDataLoader::Instance().DefaultAvatar().Url());
    }
    if (const auto cached = spriteCache.find(avatar.id); cached != spriteCache.end()) {
        ++cached->second.UsageCount;
        Show(image, cached->second.AvatarSprite);
        return;
    }
    if (const auto stored = Files::TryRead(LocalFile(avatar.id))) {
        try {
            Enter(avatar.id, std::make_shared<Sprite>(Texture::Decode(*stored)), image);
            return;
        } catch (const std::exception& error) {
            // A file that cannot be read is downloaded again, and replaced.
            Log::Write(this, fmt::format("Avatar {} on the device is unreadable: {}", avatar.id, error.what()),
                       LogKind::Warning);
        }
    }
    // This must come before the routine starts: Deliver drops a picture for which no use is
    // pending, and Download can reach Deliver without waiting when it has no address or cannot
    // send.
    ++pendingUses[avatar.id];
    StartRoutine(Download(std::move(avatar), std::move(image)));
}

void AvatarSpriteCache::Deliver(int id, std::shared_ptr<Sprite> sprite, const Ref<Image>& image) {
    // A row that went while its picture was on the way has freed its use already.
    const auto pending = pendingUses.find(id);
    if (pending == pendingUses.end()) return;
    // With two rows waiting for id 7, the pending count goes from 2 to 1 and is then erased, while
    // UsageCount goes from 1 to 2.
    if (--pending->second == 0) pendingUses.erase(pending);
    Enter(id, std::move(sprite), image);
}

void AvatarSpriteCache::Enter(int id, std::shared_ptr<Sprite> sprite, const Ref<Image>& image) {
    // An id that is not held yet gets a new tracker with a count of 0, which is how the next line
    // knows to store the picture. Later arrivals only raise the count.
    SpriteUsageTracker& tracker = spriteCache[id];
    if (tracker.UsageCount == 0) tracker.AvatarSprite = sprite;
    ++tracker.UsageCount;
    Show(image, sprite);
}

// Each path to the end calls Deliver once, with the downloaded picture or the default one, so the
// pending use is always settled if the routine runs through. The avatar and image are taken by
// value because the routine outlives the call that started it.
Routine AvatarSpriteCache::Download(Avatar avatar, Ref<Image> image) {
    const Avatar& fallback = AvatarDataLoader::Instance().DefaultAvatar();
    const std::string url = AvatarDataLoader::FixExtensions(avatar.Url());
    // ApplyAvatarToImage has already tried the default address, so this is reached only when that
    // one is empty too.
    if (url.empty()) {
        Log::Write(this, "URL is null or empty, applying default avatar");
        Deliver(avatar.id, fallback.sprite, image);
        co_return;
    }
    const std::string failure =
        fmt::format("Downloading Avatar \"{}_{}\" failed. Applying default avatar -> ", avatar.id, avatar.title);
    std::shared_ptr<WebRequest> request;
    try {
        request = WebRequest::Get(url + "?test");
        request->SetTimeout(30);
        request->Send();
    } catch (const std::exception& error) {
        Log::Write(this, "EXCEPTION: " + failure + error.what(), LogKind::Error);
        Deliver(avatar.id, fallback.sprite, image);
        co_return;
    }
    co_await WaitUntil([request] { return request->IsDone(); });
    if (!request->IsSuccess()) {
        Log::Write(this, failure + request->ErrorText(), LogKind::Error);
        if (AvatarDataLoader::Instance().TraceLevel() >= DebugLevel::Info) Log::Write(this, "URL -> " + url);
        // The default picture is now held under this avatar's id, and further requests for the id
        // show it as long as it is in use. Nothing is written to the device, so a request after
        // the last free tries the download again.
        Deliver(avatar.id, fallback.sprite, image);
        co_return;
    }
    // A worker decodes the picture and then keeps it on the device as PNG, which together take longer than a frame.
    const auto texture = std::make_shared<std::shared_ptr<Texture>>();
    // The outer optional tells whether the worker has finished, the error inside whether it
    // failed. Both results are shared, so they stay valid for the worker even if this routine is
    // stopped while waiting.
    const auto decoded = std::make_shared<std::optional<Error>>();
    RunInBackground([texture, bytes = request->Body()] { *texture = Texture::Decode(bytes); },
                    Detached([decoded](const Error& error) { *decoded = error; }));
    co_await WaitUntil([decoded] { return decoded->has_value(); });
    if (**decoded) {
        Log::Write(this, failure + (*decoded)->Message(), LogKind::Error);
        Deliver(avatar.id, fallback.sprite, image);
        co_return;
    }
    // The picture is shown before it is stored, so the image does not wait for encoding and
    // writing. A failed write is only logged and costs another download later.
    Deliver(avatar.id, std::make_shared<Sprite>(*texture), image);
    RunInBackground([pixels = (*texture)->Pixels(),
                     file = LocalFile(avatar.id)] { Files::Write(file, PictureFiles::EncodePng(pixels)); },
                    {this, [this, id = avatar.id](const Error& error) {
                         if (error) {
                             Log::Write(this,
                                        fmt::format("Could not keep avatar {} on the device: {}", id, error.Message()),
                                        LogKind::Warning);
                         }
                     }});
}

void AvatarSpriteCache::FreeUpSprite(int id) {
    const auto cached = spriteCache.find(id);
    if (cached == spriteCache.end()) {
        // The picture is still on its way. Taking back the pending use is enough: once none is
        // left, Deliver ignores the download when it arrives.
        if (const auto pending = pendingUses.find(id); pending != pendingUses.end()) {
            if (--pending->second == 0) pendingUses.erase(pending);
            return;
        }
        Log::Write(this, "Cannot free up sprite, it is not cached!",
                   spriteCache.empty() ? LogKind::Warning : LogKind::Error);
        return;
    }
    // With two uses the first free leaves 1 and keeps the picture; the second reaches 0, and
    // erasing the tracker gives up the cache's share in it.
    if (--cached->second.UsageCount <= 0) {
        spriteCache.erase(cached);
        unloadAssetsNextUpdate = true;
    }
}

int AvatarSpriteCache::UsageCount(int id) const {
    const auto cached = spriteCache.find(id);
    return cached == spriteCache.end() ? 0 : cached->second.UsageCount;
}

void AvatarSpriteCache::OnLateUpdate() {
    // Several pictures let go within one frame count once, because the flag is taken and cleared
    // together. The check below thus runs on every twentieth frame in which something was let go.
    if (!std::exchange(unloadAssetsNextUpdate, false)) return;
    // Letting go of the tracker freed its picture; what is left is to watch for rows that never let go.
    if (++numTimesCleared < 20) return;
    numTimesCleared = 0;
    // Ten uses of one picture still pass; the eleventh is reported.
    if (std::ranges::any_of(spriteCache, [](const auto& entry) { return entry.second.UsageCount > 10; })) {
        Log::Write(this, "More than 10 usages of a sprite, likely something is leaky.", LogKind::Error);
    }
}

}  // namespace Praxim
