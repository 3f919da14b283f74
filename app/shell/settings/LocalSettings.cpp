#include "app/shell/settings/LocalSettings.h"

#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/settings/SettingsPage.h"
#include "app/startup/BuildRecords.h"
#include "engine/platform/Preferences.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/VersionHandler.h"

namespace Praxim::LocalSettings {

void SetPlaySounds(bool on) {
    AudioManager::Instance().MuteAll = !on;
    Preferences::Current().SetInt(SettingsPage::MuteSfxKey, on ? 0 : 1);
}

void SetPlayVoice(bool on) {
    AudioManager::Instance().MuteVoice = !on;
    Preferences::Current().SetInt(SettingsPage::MuteVoiceKey, on ? 0 : 1);
}

void PurgeDownloads() {
    if (AvatarDataLoader::Exists()) AvatarDataLoader::Instance().DeleteCache();
    VersionHandler& versions = VersionHandler::Instance();
    versions.PurgeCache();
    versions.ClearLocalVersions();
}

VersionLines CurrentVersionLines() {
    VersionLines lines;
    if (const std::optional<PraximBuildConfig> build = PraximBuildConfig::Load()) {
        lines.App = "App Version: " + build->VersionNumber;
    }
    lines.Content =
        "Content Version: " + std::to_string(VersionHandler::Instance().GetServerVersion("CompetenceIndex"));
    if (const auto settings = Settings::TryGet<PraximSettings>()) {
        lines.Praxim = "Praxim Version: " + settings->PraximVersion();
    }
    return lines;
}

}  // namespace Praxim::LocalSettings
