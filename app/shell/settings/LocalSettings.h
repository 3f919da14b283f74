#pragma once

#include <optional>
#include <string>

/// What the settings page and the side menu both offer: the audio wishes, the deletion of the downloads, and the
/// version lines.
namespace Praxim::LocalSettings {

/// Mutes or unmutes at once, and keeps the wish in the preferences.
void SetPlaySounds(bool on);
void SetPlayVoice(bool on);

/// Deletes the module's downloaded content and the avatar pictures, and forgets their versions so that they are
/// fetched again. The results that wait to be sent live beside the module's folder and stay.
void PurgeDownloads();

struct VersionLines {
    /// None without a build record.
    std::optional<std::string> App;
    std::string Content;
    /// None without the framework's settings.
    std::optional<std::string> Praxim;
};
VersionLines CurrentVersionLines();

}  // namespace Praxim::LocalSettings
