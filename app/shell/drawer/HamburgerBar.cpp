/*
 * Fills the side menu with the state of the signed-in learner and turns its buttons and switches
 * into calls to the router, messages on the event bus and stored settings. Values reach the view
 * through observables, which are refreshed at three moments: after sign-in, once the versions are
 * known, and whenever the drawer opens. The switches are set silently when they merely display a
 * state, so their change handlers run for the learner's own changes alone. The avatar picture is
 * borrowed from a shared cache under the id in loadedSpriteId, and has to be released before
 * another one is loaded.
 */
#include "app/shell/drawer/HamburgerBar.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSelector.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/LanguageSelectionPanel.h"
#include "app/shell/settings/LocalSettings.h"
#include "app/startup/BuildRecords.h"
#include "app/startup/LoginEvents.h"
#include "engine/kit/NavigationDrawer.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/backend/api/API.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/content/VersionHandler.h"

namespace Praxim {
namespace {

// Given to the request that stores the anonymity switch; if that request fails, PutAnonymityBack
// restores the earlier state.
constexpr int AnonymityTimeoutSeconds = 15;

}  // namespace

void HamburgerBar::Describe(TypeBuilder<HamburgerBar>& type) {
    using Self = HamburgerBar;
    // The property names are the same strings that the observables in the header are built with,
    // so a rename has to be made in both places.
    type.Base<ObservableBehaviour>()
        .Field("navDrawer", &Self::navDrawer)
        .Field("avatarImage", &Self::avatarImage)
        .Field("playSoundsToggle", &Self::playSoundsToggle)
        .Field("playVoiceToggle", &Self::playVoiceToggle)
        .Field("offlineModeToggle", &Self::offlineModeToggle)
        .Field("anonymityToggle", &Self::anonymityToggle)
        .Property("PlayerName", &Self::PlayerName)
        .Property("HasAnySurveys", &Self::HasAnySurveys)
        .Property("HasAvatars", &Self::HasAvatars)
        .Property("HasMultipleLanguages", &Self::HasMultipleLanguages)
        .Property("HasAnyCertificates", &Self::HasAnyCertificates)
        .Property("SupportsOfflineMode", &Self::SupportsOfflineMode)
        .Property("SupportsAnonymity", &Self::SupportsAnonymity)
        .Property("ContentVersion", &Self::ContentVersion)
        .Property("PraximVersion", &Self::PraximVersion)
        .Property("AppVersion", &Self::AppVersion)
        .Method("ShowPrivacyPolicy", &Self::ShowPrivacyPolicy)
        .Method("ChangeLanguage", &Self::ChangeLanguage)
        .Method("ShowTutorial", &Self::ShowTutorial)
        .Method("SelectAvatar", &Self::SelectAvatar)
        .Method("ShowCertificates", &Self::ShowCertificates)
        .Method("ShowSurveys", &Self::ShowSurveys)
        .Method("ShowAboutUs", &Self::ShowAboutUs)
        .Method("ShowBrisholtBrochure", &Self::ShowBrisholtBrochure)
        .Method("ShowSettings", &Self::ShowSettings)
        .Method("AskPurgeCache", &Self::AskPurgeCache)
        .Method("Logout", &Self::Logout);
}

void HamburgerBar::OnCreated() {
    // The end of sign-in refreshes everything that depends on the learner or the project; the end
    // of sign-out just moves the scroll position.
    EventBus::Subscribe<LoginEvent::End>({this, [this](LoginEvent::End&) { OnUpdateInfo(); }});
    EventBus::Subscribe<LogoutEvent::End>({this, [this](LogoutEvent::End&) { ScrollToTop(); }});
    EventBus::Subscribe(this, &HamburgerBar::UserAvatarUpdatedHandler);
    // Covers a player who is there before this object is created, for whom no further sign-in
    // event may come. Without a player it returns at once and changes nothing.
    UpdateUser();
}

void HamburgerBar::OnFirstFrame() {
    VersionHandler& versions = VersionHandler::Instance();
    // The versions may arrive before or after the first frame, so they are either shown now or
    // awaited through the subscription. Subscribing alone would leave the lines empty when the
    // fetch had finished earlier.
    if (versions.HasFetchedVersions()) {
        UpdateVersions();
    } else {
        versions.VersionsFetched().Subscribe({this, &HamburgerBar::UpdateVersions});
    }
    // Set before listening, so that showing the stored state stores nothing.
    if (playSoundsToggle) {
        playSoundsToggle->SetIsOnSilently(LocalSettings::PlaysSounds());
        playSoundsToggle->OnValueChanged().AddListener({this, &HamburgerBar::OnPlaySoundsChanged});
    }
    if (playVoiceToggle) {
        playVoiceToggle->SetIsOnSilently(LocalSettings::PlaysVoice());
        playVoiceToggle->OnValueChanged().AddListener({this, &HamburgerBar::OnPlayVoiceChanged});
    }
    if (offlineModeToggle) {
        offlineModeToggle->SetIsOnSilently(LocalSettings::UsesOfflineMode());
        offlineModeToggle->OnValueChanged().AddListener({this, &HamburgerBar::OnOfflineModeChanged});
    }
    // The anonymity switch gets no listener in this method, because it needs a known user;
    // UpdateUser attaches it.
    if (navDrawer) navDrawer->OnOpened().AddListener({this, &HamburgerBar::InitializeDrawerContents});
}

void HamburgerBar::ScrollToTop() {
    // Without a drawer the search starts at this object itself. Inactive objects are included,
    // since the menu may well be closed when the learner signs out.
    const Ref<SceneObject> menu = navDrawer ? &navDrawer->Object() : &Object();
    if (const Ref<ScrollView> scroll = menu->GetComponentInChildren<ScrollView>(Inactive::Include)) {
        scroll->SetVerticalPosition(1);
    }
}

void HamburgerBar::ReleaseAvatar() {
    // The id is set to 0 in the same step as it is handed over, so a second call does nothing.
    // With id 7, the first call frees 7 and leaves 0, and the next one fails the test. That lets
    // Logout, UpdateUser and the avatar handler call this in any order without freeing a picture
    // twice.
    if (loadedSpriteId > 0) AvatarSpriteCache::Instance().FreeUpSprite(std::exchange(loadedSpriteId, 0));
}

void HamburgerBar::Close() {
    if (navDrawer) navDrawer->Close();
}

void HamburgerBar::UpdateUser() {
    const std::shared_ptr<QuizPlayer> player = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    // Without a player the name, the avatar and the switch stay as they were.
    if (!player) return;
    // The loader's existence is tested first, because its instance is needed to ask for the sets.
    // No loader and no sets both count as having no avatars.
    hasAvatars.Set(AvatarDataLoader::Exists() && !AvatarDataLoader::Instance().Sets().empty());
    playerName.Set(player->DisplayName());
    if (avatarImage) {
        // A learner without a picture has the person in its place, as at home, and never the one before's picture.
        ReleaseAvatar();
        avatarImage->Object().SetActive(!player->AvatarUrl.empty());
        if (!player->AvatarUrl.empty()) {
            // Nothing in this class assigns a positive sprite id itself, so ReleaseAvatar relies
            // on this call to write it into loadedSpriteId.
            AvatarSpriteCache::Instance().LoadAndSetSpriteInto(player->AvatarUrl, avatarImage, loadedSpriteId);
        }
    }
    const std::shared_ptr<UserInfo> user = User::Info();
    if (anonymityToggle && user) {
        // Set before the listener is touched, and silently, so showing the learner's stored choice
        // sends no request to the backend.
        anonymityToggle->SetIsOnSilently(user->IsAnonymous);
        // UpdateUser runs at creation and again after each sign-in. Removing the listener before
        // adding it keeps a single registration; otherwise one tap after two sign-ins would send
        // the same change more than once.
        anonymityToggle->OnValueChanged().RemoveListener({this, &HamburgerBar::OnAnonymityChanged});
        anonymityToggle->OnValueChanged().AddListener({this, &HamburgerBar::OnAnonymityChanged});
    }
}

void HamburgerBar::OnUpdateInfo() {
    hasAnyCertificates.Set(!Certificates::GetAllCertificates().empty());
    const std::shared_ptr<const PraximProjectConfig> config = PraximConfig::Config();
    // A missing configuration counts as no offline mode, while any mode other than Off makes the
    // switch available.
    supportsOfflineMode.Set(config && config->OfflineMode != OfflineMode::Off);
    UpdateUser();
    CheckForLanguages();
}

void HamburgerBar::CheckForLanguages() {
    // One language leaves nothing to choose, so the flag needs at least two: a size of 1 gives
    // false, 2 gives true.
    hasMultipleLanguages.Set(OfferedLanguages().size() > 1);
}

void HamburgerBar::UpdateVersions() {
    const LocalSettings::VersionLines lines = LocalSettings::CurrentVersionLines();
    // The app and Praxim lines are optional, and a missing one leaves the text that is already
    // shown. The content line is written in any case.
    if (lines.App) appVersion.Set(*lines.App);
    contentVersion.Set(lines.Content);
    if (lines.Praxim) praximVersion.Set(*lines.Praxim);
}

void HamburgerBar::InitializeDrawerContents() {
    // Worked out at each opening rather than at sign-in, because the surveys that are ready can
    // change in between.
    hasAnySurveys.Set(!Surveys::SurveysReadyToTake(true).empty());
    // The settings page, the offer after signing in and the anonymity panel change these too: shown as they are, not
    // acted on again, which would download everything anew and close the menu.
    if (playSoundsToggle) playSoundsToggle->SetIsOnSilently(LocalSettings::PlaysSounds());
    if (playVoiceToggle) playVoiceToggle->SetIsOnSilently(LocalSettings::PlaysVoice());
    if (offlineModeToggle) offlineModeToggle->SetIsOnSilently(LocalSettings::UsesOfflineMode());
    // Without a known user the switch keeps its position, as there is no stored choice to show.
    if (const std::shared_ptr<UserInfo> user = User::Info(); anonymityToggle && user)
        anonymityToggle->SetIsOnSilently(user->IsAnonymous);
    supportsAnonymity.Set(QuizMaster::Exists() && QuizMaster::Instance().CompanySupportsAnonymity);
}

void HamburgerBar::ShowPrivacyPolicy() {
    const std::string address = LocalSettings::PrivacyPolicyAddress(Deployment::Require(&Deployment::PrivacyPolicyUrl),
                                                                    App::Info::ClientCompanyName());
    // Publishing gives a promise, and the menu closes without waiting for it. A failure therefore
    // arrives with the menu already closing, and goes to the log as a warning rather than to the
    // learner.
    EventBus::Promise::Publish(UINavigation::ShowWebPage(address, ""))
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "The privacy policy could not be shown: " + error.Message(), LogKind::Warning);
               })
        .Done();
    Close();
}

void HamburgerBar::ChangeLanguage() {
    EventBus::Promise::Publish(UINavigation::ShowLanguageSelection())
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "The languages could not be shown: " + error.Message(), LogKind::Warning);
               })
        .Done();
    Close();
}

void HamburgerBar::ShowTutorial() {
    QuizGUI::Instance().ShowTutorial();
    Close();
}

void HamburgerBar::SelectAvatar() {
    EventBus::Publish(UINavigation::ShowAvatarSelection());
    Close();
}

void HamburgerBar::ShowCertificates() {
    QuizGUI::Instance().ShowPage("CertificatesPage");
    Close();
}

void HamburgerBar::ShowSurveys() {
    // The list is asked for again at the press instead of being kept from the opening, where just
    // its emptiness was needed for the flag.
    EventBus::Publish(UINavigation::ShowSurveys(Surveys::SurveysReadyToTake(true)));
    Close();
}

void HamburgerBar::ShowAboutUs() {
    QuizGUI::Instance().ShowAbout();
    Close();
}

void HamburgerBar::ShowBrisholtBrochure() {
    QuizGUI::Instance().ShowBrisholtBrochure();
    Close();
}

void HamburgerBar::ShowSettings() {
    QuizGUI::Instance().ShowSettings();
    Close();
}

void HamburgerBar::Logout() {
    QuizGUI::Instance().LogOut();
    // The picture is given back here and not at the next sign-in, so the cache is not held to it
    // while nobody is signed in. The release in the next UpdateUser then finds id 0 and does
    // nothing.
    ReleaseAvatar();
}

void HamburgerBar::UserAvatarUpdatedHandler(AvatarSelector::UserAvatarUpdated& message) {
    // Comes before the test for the image, so the old picture is given back even when there is no
    // place to show the new one.
    ReleaseAvatar();
    if (!avatarImage) return;
    // UpdateUser hides the image for a learner without a picture, so a first avatar has to make it
    // visible again.
    avatarImage->Object().SetActive(true);
    // The address comes from the message, so this does not depend on whether the player's own
    // record has been updated yet.
    AvatarSpriteCache::Instance().LoadAndSetSpriteInto(message.NewAvatarUrl, avatarImage, loadedSpriteId);
}

void HamburgerBar::OnPlaySoundsChanged(bool active) {
    LocalSettings::SetPlaySounds(active);
}

void HamburgerBar::OnPlayVoiceChanged(bool active) {
    LocalSettings::SetPlayVoice(active);
}

void HamburgerBar::OnOfflineModeChanged(bool active) {
    LocalSettings::SetUseOfflineMode(active);
    // Switching off just stores the wish. Switching on also starts the download of all content and
    // closes the menu, which is why code that merely shows the state has to set this switch
    // silently.
    if (!active) return;
    EventBus::Promise::Publish(UINavigation::DownloadAllResources())
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "The content could not be downloaded: " + error.Message(), LogKind::Warning);
               })
        .Done();
    Close();
}

void HamburgerBar::OnAnonymityChanged(bool isOn) {
    const std::shared_ptr<UserInfo> info = User::Info();
    if (!info) return;
    // Read before the new value is written, since the failure handler needs the earlier one.
    const bool wasOn = info->IsAnonymous;
    // Changed ahead of the backend's answer, so that opening the drawer while the request is under
    // way shows the new choice instead of flipping the switch back.
    info->IsAnonymous = isOn;
    PatchUserRequest request;
    request.UserId = std::to_string(info->Id);
    request.Anonymous = isOn;
    // The switch shows what the backend holds: a change that it did not take is put back, and said.
    API::Request(std::move(request), AnonymityTimeoutSeconds)
        .Catch(this,
               [this, wasOn](const Error& error) {
                   Log::Write(this, "The anonymity could not be changed: " + error.Message(), LogKind::Warning);
                   PutAnonymityBack(wasOn);
               })
        .Done();
}

void HamburgerBar::PutAnonymityBack(bool wasOn) {
    // The user is looked up again rather than kept from the request, as there may be none by the
    // time the failure arrives.
    if (const std::shared_ptr<UserInfo> info = User::Info()) info->IsAnonymous = wasOn;
    // A plain set would run OnAnonymityChanged and send another request, which could fail in turn
    // and bring the learner back here.
    if (anonymityToggle) anonymityToggle->SetIsOnSilently(wasOn);
    Prompt::ShowMessage(std::nullopt, "info_anonymity_failed", "btn_ok").Done();
}

void HamburgerBar::AskPurgeCache() {
    Close();
    Prompt::ShowPrompt(std::nullopt, "txt_delete_recources_confim", "btn_yes", "btn_no", PromptRisk::Destructive)
        .Then(this,
              [this](PromptAnswer answer) {
                  // Any answer other than Accept leaves the downloads as they are.
                  if (answer == PromptAnswer::Accept) PurgeCache();
              })
        .Done();
}

void HamburgerBar::PurgeCache() {
    LocalSettings::PurgeDownloads();
    Prompt::ShowMessage(std::nullopt, "txt_recources_deleted", "btn_ok").Done();
    // Silent, so that OnOfflineModeChanged does not run for a change the learner did not make with
    // the switch.
    if (offlineModeToggle) offlineModeToggle->SetIsOnSilently(false);
}

}  // namespace Praxim
