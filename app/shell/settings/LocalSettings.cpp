/*
 * Reads and writes the audio and offline wishes as integers in the preferences, and gathers the
 * purge, the version lines and the policy address. The functions keep no state of their own, so
 * each read reflects what was stored last.
 */
#include "app/shell/settings/LocalSettings.h"

#include "app/shell/players/AvatarDataLoader.h"
#include "app/startup/BuildRecords.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/VersionHandler.h"

namespace Praxim::LocalSettings {

bool PlaysSounds() {
    // The stored value means muted, so the answer is inverted: a missing key reads as 0 and plays,
    // and only 1 silences.
    return Preferences::Current().GetInt(MuteSfxKey, 0) != 1;
}

bool PlaysVoice() {
    return Preferences::Current().GetInt(MuteVoiceKey, 0) != 1;
}

bool UsesOfflineMode() {
    return Preferences::Current().GetInt(UseOfflineModeKey, 0) == 1;
}

void SetPlaySounds(bool on) {
    // The running audio follows at once; the preference alone would change only what is read
    // later.
    AudioManager::Instance().MuteAll = !on;
    Preferences::Current().SetInt(MuteSfxKey, on ? 0 : 1);
}

void SetPlayVoice(bool on) {
    AudioManager::Instance().MuteVoice = !on;
    Preferences::Current().SetInt(MuteVoiceKey, on ? 0 : 1);
}

void SetUseOfflineMode(bool on) {
    Preferences::Current().SetInt(UseOfflineModeKey, on ? 1 : 0);
}

void PurgeDownloads() {
    // The avatar loader may not exist, and then its cache is left alone.
    if (AvatarDataLoader::Exists()) AvatarDataLoader::Instance().DeleteCache();
    VersionHandler& versions = VersionHandler::Instance();
    versions.PurgeCache();
    versions.ClearLocalVersions();
    SetUseOfflineMode(false);
}

VersionLines CurrentVersionLines() {
    VersionLines lines;
    if (const std::optional<PraximBuildConfig> build = PraximBuildConfig::Load()) {
        lines.App = "App Version: " + build->VersionNumber;
    }
    // Unlike the other two lines, this one is filled in each time.
    lines.Content =
        "Content Version: " + std::to_string(VersionHandler::Instance().GetServerVersion("CompetenceIndex"));
    if (const auto settings = Settings::TryGet<PraximSettings>()) {
        lines.Praxim = "Praxim Version: " + settings->PraximVersion();
    }
    return lines;
}

std::string PrivacyPolicyAddress(std::string_view policy, std::string_view companyKey) {
    // A policy address that already has a query, such as "policy?lang=de", gets "&"; a plain
    // "policy" gets "?".
    const char separator = policy.find('?') == std::string_view::npos ? '?' : '&';
    return std::string(policy) + separator + "company_name_key=" + Url::Escape(companyKey);
}

}  // namespace Praxim::LocalSettings
