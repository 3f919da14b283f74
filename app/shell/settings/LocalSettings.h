#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the settings page and the side menu both offer: the audio and offline wishes, the deletion of the downloads,
/// the version lines and the privacy policy.
namespace Praxim::LocalSettings {

/// The preferences that keep the wishes. Each is 1 for a muted sound or for play without a connection.
inline constexpr std::string_view MuteSfxKey = "MuteSfx";
inline constexpr std::string_view MuteVoiceKey = "MuteVoice";
inline constexpr std::string_view UseOfflineModeKey = "UseOfflineMode";

/// The stored wishes; a fresh install plays both and needs a network.
bool PlaysSounds();
bool PlaysVoice();
bool UsesOfflineMode();

/// Mutes or unmutes at once, and keeps the wish in the preferences.
void SetPlaySounds(bool on);
void SetPlayVoice(bool on);
void SetUseOfflineMode(bool on);

/// Deletes the module's downloaded content and the avatar pictures, and forgets their versions so that they are
/// fetched again; with nothing downloaded, the wish to play without a connection ends too. The results that wait to be
/// sent live beside the module's folder and stay.
void PurgeDownloads();

struct VersionLines {
    /// None without a build record.
    std::optional<std::string> App;
    std::string Content;
    /// None without the framework's settings.
    std::optional<std::string> Praxim;
};
VersionLines CurrentVersionLines();

/// The policy's address with the client company's key added to its query.
std::string PrivacyPolicyAddress(std::string_view policy, std::string_view companyKey);

}  // namespace Praxim::LocalSettings
