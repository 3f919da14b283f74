#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/players/Avatar.h"
#include "engine/core/Promise.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// The avatar catalogue that the backend publishes, loaded once per sign-in and kept for the run, and the default
/// avatar that stands in for every address the catalogue lacks.
class AvatarDataLoader final : public Highlander<AvatarDataLoader> {
public:
    static void Describe(TypeBuilder<AvatarDataLoader>& type);

    /// The form in which every address is compared and downloaded: ".svg" and ".jpg" become ".png".
    static std::string FixExtensions(std::string_view url);
    static std::string RemoveExtensions(std::string_view url);
    /// Where the downloaded pictures are kept, one PNG per avatar id.
    static std::filesystem::path LocalFolder();

    bool IsTransient() const override { return false; }

    /// Never rejected: a failure is logged and the catalogue stays as it was.
    Promise LoadAvatarData();
    /// The catalogue's avatar of that address, else the default one.
    const Avatar& GetAvatarData(std::string_view url) const;
    /// Forgets the downloaded pictures along with the rest of the downloaded content.
    void DeleteCache();

    const Avatar& DefaultAvatar() const { return defaultAvatar; }
    const std::vector<AvatarSets>& Sets() const { return avatarSets; }
    DebugLevel TraceLevel() const { return traceLevel; }

private:
    DebugLevel traceLevel = DebugLevel::Warning;
    Avatar defaultAvatar;
    std::vector<AvatarSets> avatarSets;
};

}  // namespace Praxim
