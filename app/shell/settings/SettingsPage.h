#pragma once

#include <string>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class RectTransform;
class Toggle;

/// Sound, voice and offline switches, the cache, language, avatar and anonymity, and the version lines. The switches
/// keep their state in the stored preferences.
class SettingsPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<SettingsPage>& type);

    void OnPlaySoundsChanged(bool on);
    void OnPlayVoiceChanged(bool on);
    void OnOfflineModeChanged(bool on);
    /// Asks first, then deletes the module's downloaded content and the avatars.
    void AskPurgeCache();
    /// Asks first, then downloads everything for play without a network.
    void AskCacheData();
    void ChangeLanguage();
    void SelectAvatar();
    void ShowAnonymity();
    void ShowPrivacyPolicy();
    void UpdateVersions();
    void CheckForLanguages();

    bool HasMultipleLanguages() const { return hasMultipleLanguages; }
    /// Whether the company lets its learners choose to be anonymous.
    bool SupportsAnonymity() const { return supportsAnonymity; }
    const std::string& ContentVersion() const { return contentVersion; }
    const std::string& PraximVersion() const { return praximVersion; }
    const std::string& AppVersion() const { return appVersion; }

private:
    void OnFirstFrame() override;
    void OnActivated() override;
    void PurgeCache();
    /// Shows what is stored, which the drawer's switches may have changed, without storing it again.
    void ShowStoredSwitches();

    Ref<Toggle> playSoundsToggle;
    Ref<Toggle> playVoiceToggle;
    Ref<Toggle> offlineModeToggle;
    Ref<RectTransform> offlineModeContainer;
    BoolObservable hasMultipleLanguages{this, "HasMultipleLanguages"};
    BoolObservable supportsAnonymity{this, "SupportsAnonymity"};
    StringObservable contentVersion{this, "ContentVersion"};
    StringObservable praximVersion{this, "PraximVersion"};
    StringObservable appVersion{this, "AppVersion"};
};

}  // namespace Praxim
