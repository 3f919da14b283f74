/*
 * Connects the settings page's switches, buttons and version lines to LocalSettings, the prompts
 * and the event bus. The first frame attaches the listeners, and each activation reads the stored
 * values again, since they can also be changed outside this page. Switches are always set silently
 * from code, so that only the learner's own change reaches the On...Changed handlers. Downloads,
 * the language choice, the avatar and the web page are requested as events, and the page does not
 * wait for their outcome.
 */
#include "app/shell/settings/SettingsPage.h"

#include <filesystem>
#include <system_error>

#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/settings/LanguageSelectionPanel.h"
#include "app/shell/settings/LocalSettings.h"
#include "app/startup/BuildRecords.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/content/VersionHandler.h"

namespace Praxim {

void SettingsPage::Describe(TypeBuilder<SettingsPage>& type) {
    using Self = SettingsPage;
    type.Base<QuizPage>()
        .Field("playSoundsToggle", &Self::playSoundsToggle)
        .Field("playVoiceToggle", &Self::playVoiceToggle)
        .Field("offlineModeToggle", &Self::offlineModeToggle)
        .Field("offlineModeContainer", &Self::offlineModeContainer)
        .Property("HasMultipleLanguages", &Self::HasMultipleLanguages)
        .Property("SupportsAnonymity", &Self::SupportsAnonymity)
        .Property("ContentVersion", &Self::ContentVersion)
        .Property("PraximVersion", &Self::PraximVersion)
        .Property("AppVersion", &Self::AppVersion)
        .Method("AskPurgeCache", &Self::AskPurgeCache)
        .Method("AskCacheData", &Self::AskCacheData)
        .Method("ChangeLanguage", &Self::ChangeLanguage)
        .Method("SelectAvatar", &Self::SelectAvatar)
        .Method("ShowAnonymity", &Self::ShowAnonymity)
        .Method("ShowPrivacyPolicy", &Self::ShowPrivacyPolicy);
}

void SettingsPage::OnFirstFrame() {
    VersionHandler& versions = VersionHandler::Instance();
    if (versions.HasFetchedVersions()) {
        UpdateVersions();
    } else {
        // The content version is known only after the fetch, so a page that is already open gets
        // its lines then.
        versions.VersionsFetched().AddListener({this, &SettingsPage::UpdateVersions});
    }
    // The stored values go in before the listeners are attached, so that filling the switches
    // starts nothing, least of all a download.
    ShowStoredSwitches();
    if (playSoundsToggle) playSoundsToggle->OnValueChanged().AddListener({this, &SettingsPage::OnPlaySoundsChanged});
    if (playVoiceToggle) playVoiceToggle->OnValueChanged().AddListener({this, &SettingsPage::OnPlayVoiceChanged});
    if (offlineModeToggle) offlineModeToggle->OnValueChanged().AddListener({this, &SettingsPage::OnOfflineModeChanged});
}

void SettingsPage::ShowStoredSwitches() {
    if (playSoundsToggle) playSoundsToggle->SetIsOnSilently(LocalSettings::PlaysSounds());
    if (playVoiceToggle) playVoiceToggle->SetIsOnSilently(LocalSettings::PlaysVoice());
    if (offlineModeToggle) offlineModeToggle->SetIsOnSilently(LocalSettings::UsesOfflineMode());
}

void SettingsPage::OnActivated() {
    UpdateVersions();
    ShowStoredSwitches();
    // Without a QuizMaster there is no company to ask, and anonymity counts as not supported.
    supportsAnonymity.Set(QuizMaster::Exists() && QuizMaster::Instance().CompanySupportsAnonymity);
    const std::shared_ptr<const PraximProjectConfig> config = PraximConfig::Config();
    if (offlineModeContainer) {
        // The offline switch is shown only when the project's mode is exactly On; a missing
        // configuration hides it as well.
        offlineModeContainer->Object().SetActive(config && config->OfflineMode == OfflineMode::On);
    }
    CheckForLanguages();
}

void SettingsPage::UpdateVersions() {
    const LocalSettings::VersionLines lines = LocalSettings::CurrentVersionLines();
    // A line that cannot be determined leaves the text shown so far, rather than clearing it.
    if (lines.App) appVersion.Set(*lines.App);
    contentVersion.Set(lines.Content);
    if (lines.Praxim) praximVersion.Set(*lines.Praxim);
}

void SettingsPage::CheckForLanguages() {
    // Counts after the disabled languages are removed: two configured languages with one switched
    // off give 1, so there is nothing to choose.
    hasMultipleLanguages.Set(OfferedLanguages().size() > 1);
}

void SettingsPage::OnPlaySoundsChanged(bool on) {
    LocalSettings::SetPlaySounds(on);
}

void SettingsPage::OnPlayVoiceChanged(bool on) {
    LocalSettings::SetPlayVoice(on);
}

void SettingsPage::OnOfflineModeChanged(bool on) {
    LocalSettings::SetUseOfflineMode(on);
    // Switching on also fetches everything needed to play without a network. Switching off only
    // stores the wish and deletes nothing.
    if (on) EventBus::Promise::Publish(UINavigation::DownloadAllResources()).Done();
}

void SettingsPage::AskPurgeCache() {
    Prompt::ShowPrompt("txt_delete_recources_confim", {}, "btn_yes", "btn_no", PromptRisk::Destructive)
        .Then(this,
              [this](PromptAnswer answer) {
                  // Any answer other than Accept leaves the downloads alone.
                  if (answer == PromptAnswer::Accept) PurgeCache();
              })
        .Done();
}

// Reached only through the accepted prompt in AskPurgeCache, as it deletes without asking again.
void SettingsPage::PurgeCache() {
    LocalSettings::PurgeDownloads();
    Prompt::ShowMessage({}, "txt_recources_deleted", "btn_ok").Done();
    // PurgeDownloads has already stored the offline wish as off; the switch only follows, and
    // setting it silently avoids a second write through OnOfflineModeChanged.
    if (offlineModeToggle) offlineModeToggle->SetIsOnSilently(false);
}

void SettingsPage::AskCacheData() {
    Prompt::ShowPrompt("txt_download_recources_confirm", {}, "btn_yes", "btn_no")
        .Then(this,
              [](PromptAnswer answer) {
                  // Requests the same download as the offline switch, but leaves the stored
                  // offline wish unchanged.
                  if (answer == PromptAnswer::Accept)
                      EventBus::Promise::Publish(UINavigation::DownloadAllResources()).Done();
              })
        .Done();
}

void SettingsPage::ChangeLanguage() {
    // The language panel resolves this request when it closes; the page has nothing to do then,
    // because the choice is applied by the panel itself.
    EventBus::Promise::Publish(UINavigation::ShowLanguageSelection()).Done();
}

void SettingsPage::SelectAvatar() {
    EventBus::Publish(UINavigation::ShowAvatarSelection());
}

void SettingsPage::ShowAnonymity() {
    EventBus::Publish(UINavigation::ShowAnonymity());
}

void SettingsPage::ShowPrivacyPolicy() {
    // The call is logged as an error, yet the policy still opens.
    Log::Write(this, "Calling ShowPrivacyPolicy on the SettingsPage. Use the HamburgerBar instead.", LogKind::Error);
    // The address comes from the current deployment, and the client company's name is passed as
    // the key in its query.
    const std::string address =
        LocalSettings::PrivacyPolicyAddress(Deployment::Current().PrivacyPolicyUrl, App::Info::ClientCompanyName());
    EventBus::Promise::Publish(UINavigation::ShowWebPage(address, "")).Done();
}

}  // namespace Praxim
