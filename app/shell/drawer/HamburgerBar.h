#pragma once

#include <string>

#include "app/shell/players/AvatarSelector.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class Image;
class NavigationDrawer;
class Toggle;

/// The side menu of the top bar: who is signed in, the versions, the sound, voice, offline and anonymity switches, and
/// the way to the privacy policy, languages, tutorial, avatars, certificates, surveys, settings and the about page, to
/// delete the downloaded content and to sign out. It keeps the audio and offline wishes in the preferences.
class HamburgerBar final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<HamburgerBar>& type);

    void ShowPrivacyPolicy();
    void ChangeLanguage();
    void ShowTutorial();
    void SelectAvatar();
    void ShowCertificates();
    void ShowSurveys();
    void ShowAboutUs();
    void ShowBrisholtBrochure();
    /// The settings page has no other way in for a learner who is signed in.
    void ShowSettings();
    void AskPurgeCache();
    void Logout();

    void OnPlaySoundsChanged(bool active);
    void OnPlayVoiceChanged(bool active);
    void OnOfflineModeChanged(bool active);
    void OnAnonymityChanged(bool isOn);

    void UpdateUser();
    void OnUpdateInfo();
    void CheckForLanguages();
    void UpdateVersions();
    void InitializeDrawerContents();

    const std::string& PlayerName() const { return playerName; }
    bool HasAnySurveys() const { return hasAnySurveys; }
    bool HasAvatars() const { return hasAvatars; }
    bool HasMultipleLanguages() const { return hasMultipleLanguages; }
    bool HasAnyCertificates() const { return hasAnyCertificates; }
    bool SupportsOfflineMode() const { return supportsOfflineMode; }
    bool SupportsAnonymity() const { return supportsAnonymity; }
    const std::string& ContentVersion() const { return contentVersion; }
    const std::string& PraximVersion() const { return praximVersion; }
    const std::string& AppVersion() const { return appVersion; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    /// So that the next learner opens the menu at its top, not where the one before left it.
    void ScrollToTop();

    void Close();
    /// Hands back the drawer's use of the shared avatar picture, if it holds one.
    void ReleaseAvatar();
    void PurgeCache();
    void PutAnonymityBack(bool wasOn);
    void UserAvatarUpdatedHandler(AvatarSelector::UserAvatarUpdated& message);

    Ref<NavigationDrawer> navDrawer;
    Ref<Image> avatarImage;
    Ref<Toggle> playSoundsToggle;
    Ref<Toggle> playVoiceToggle;
    Ref<Toggle> offlineModeToggle;
    Ref<Toggle> anonymityToggle;
    int loadedSpriteId = 0;

    StringObservable playerName{this, "PlayerName"};
    BoolObservable hasAnySurveys{this, "HasAnySurveys"};
    BoolObservable hasAvatars{this, "HasAvatars"};
    BoolObservable hasMultipleLanguages{this, "HasMultipleLanguages"};
    BoolObservable hasAnyCertificates{this, "HasAnyCertificates"};
    BoolObservable supportsOfflineMode{this, "SupportsOfflineMode"};
    BoolObservable supportsAnonymity{this, "SupportsAnonymity"};
    StringObservable contentVersion{this, "ContentVersion"};
    StringObservable praximVersion{this, "PraximVersion"};
    StringObservable appVersion{this, "AppVersion"};
};

}  // namespace Praxim
