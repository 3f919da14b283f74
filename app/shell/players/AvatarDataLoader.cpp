/*
 * Fetches the avatar catalogue, brings its addresses into one ".png" form and looks avatars up by
 * that form. A lookup that finds nothing gives the configured default avatar, so callers need no
 * case for a missing one. It also names the folder in which AvatarSpriteCache keeps its files, and
 * can remove it.
 */
#include "app/shell/players/AvatarDataLoader.h"

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "framework/backend/api/API.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

std::string ReplaceExtensions(std::string_view url, std::string_view replacement) {
    std::string fixed(url);
    for (const std::string_view extension : {".svg", ".jpg"}) {
        // Replaces each occurrence, not just one at the end, and goes on behind the inserted text.
        // "a.svg" becomes "a.png", which holds neither ending, so fixing an address twice gives
        // the same result.
        for (size_t at = fixed.find(extension); at != std::string::npos;
             at = fixed.find(extension, at + replacement.size())) {
            fixed.replace(at, extension.size(), replacement);
        }
    }
    return fixed;
}

}  // namespace

void AvatarDataLoader::Describe(TypeBuilder<AvatarDataLoader>& type) {
    type.Base<ObservableBehaviour>()
        .Field("traceLevel", &AvatarDataLoader::traceLevel)
        .Field("defaultAvatar", &AvatarDataLoader::defaultAvatar);
}

std::string AvatarDataLoader::FixExtensions(std::string_view url) {
    return ReplaceExtensions(url, ".png");
}

std::string AvatarDataLoader::RemoveExtensions(std::string_view url) {
    return ReplaceExtensions(url, "");
}

std::filesystem::path AvatarDataLoader::LocalFolder() {
    return Engine::Current().Options().dataFolder / "Avatars";
}

Promise AvatarDataLoader::LoadAvatarData() {
    ApiWebRequestFactory factory = API::GetRequestFactory();
    factory.TraceLevel = traceLevel;
    return ApiRequestUtility::Request(factory, GetAvatars(), 15)
        .Then(this,
              [this](const std::vector<AvatarSets>& sets) {
                  avatarSets = sets;
                  for (AvatarSets& set : avatarSets) {
                      // Decoding fills the address field directly. Without this step an entry
                      // published as ".svg" would never equal the fixed address that GetAvatarData
                      // looks for.
                      for (Avatar& avatar : set.avatars) avatar.SetUrl(avatar.url);
                  }
              })
        .Catch(this, [this](const Error& error) {
            Log::Write(this, "Failed to get Avatars -> " + error.Message(), LogKind::Error);
        });
}

// The first match wins where two avatars share an address. The result refers into the catalogue or
// to the default avatar, and a later successful load replaces the catalogue, so copy what has to
// last.
const Avatar& AvatarDataLoader::GetAvatarData(std::string_view url) const {
    const std::string fixed = FixExtensions(url);
    for (const AvatarSets& set : avatarSets) {
        for (const Avatar& avatar : set.avatars) {
            if (avatar.Url() == fixed) return avatar;
        }
    }
    Log::Write(this, "Unable to find avatar data for url -> " + fixed);
    return defaultAvatar;
}

void AvatarDataLoader::DeleteCache() {
    std::error_code ignored;
    // With the error code overload a missing folder or a failed removal does not throw.
    std::filesystem::remove_all(LocalFolder(), ignored);
}

}  // namespace Praxim
