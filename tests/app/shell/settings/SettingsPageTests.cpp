/*
 * Checks that the settings page, the stored preferences and the running audio agree, and that a
 * privacy policy address gets its company key. The page tests share one fixture, which boots the
 * page, applies a project configuration and activates the page. Switches read as "on" while the
 * stored keys mean "mute", so a switch that is off goes with a stored 1.
 */
#include <fmt/format.h>

#include "app/shell/config/PraximConfig.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/settings/LocalSettings.h"
#include "app/shell/settings/SettingsPage.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/audio/AudioManager.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

class SettingsPageTest : public StyledSceneTest {
protected:
    void Open(std::string_view config) {
        BootOn(R"(<Object template="pages/SettingsPage"/>)");
        PraximConfig::InitConfig(config);
        // The page is looked up before it is activated, so the search has to include inactive
        // objects.
        page = Scenes::FindComponent<SettingsPage>(Inactive::Include);
        page->Activate(OffscreenPosition::None, 0);
        Step();
    }

    bool IsOn(std::string_view name) { return Get<Toggle>(name)->IsOn(); }

    Ref<SettingsPage> page;
};

TEST_F(SettingsPageTest, AFreshInstallPlaysSoundsAndNeedsANetwork) {
    Open(R"({"offline_mode": 0})");
    EXPECT_TRUE(IsOn("Sounds"));
    EXPECT_TRUE(IsOn("Voice"));
    EXPECT_FALSE(IsOn("Offline"));
    // The defaults are shown without being stored: the key stays absent until somebody uses the
    // switch.
    EXPECT_FALSE(Preferences::Current().HasKey(LocalSettings::MuteSfxKey));
}

TEST_F(SettingsPageTest, TheSwitchesAreStoredAndTakeEffectAtOnce) {
    Open(R"({"offline_mode": 0})");
    int downloads = 0;
    // Takes the download's place: it counts the requests and resolves each at once, so that no
    // real download has to run.
    EventBus::Subscribe<UINavigation::DownloadAllResources>({this, [&](UINavigation::DownloadAllResources& asked) {
                                                                 ++downloads;
                                                                 asked.Resolve();
                                                             }});
    user.Tap("Sounds");
    EXPECT_EQ(Preferences::Current().GetInt(LocalSettings::MuteSfxKey), 1);
    EXPECT_TRUE(AudioManager::Instance().MuteAll);
    user.Tap("Sounds");
    EXPECT_EQ(Preferences::Current().GetInt(LocalSettings::MuteSfxKey), 0);
    EXPECT_FALSE(AudioManager::Instance().MuteAll);

    user.Tap("Play without a connection");
    EXPECT_EQ(Preferences::Current().GetInt(LocalSettings::UseOfflineModeKey), 1);
    // Switching offline play on asks for the download once. Switching it off below stores 0 and
    // leaves the count at 1.
    EXPECT_EQ(downloads, 1);
    user.Tap("Play without a connection");
    EXPECT_EQ(Preferences::Current().GetInt(LocalSettings::UseOfflineModeKey), 0);
    EXPECT_EQ(downloads, 1);
}

TEST_F(SettingsPageTest, ShowsWhatTheSideMenuSwitchedWhenItIsShownAgain) {
    Open(R"({"offline_mode": 0})");
    // The preferences are written while the page is hidden and without its switches, so the page
    // can only show them by reading them again on activation.
    page->Deactivate(0);
    Preferences::Current().SetInt(LocalSettings::MuteSfxKey, 1);
    Preferences::Current().SetInt(LocalSettings::MuteVoiceKey, 1);
    page->Activate(OffscreenPosition::None, 0);
    Step();
    EXPECT_FALSE(IsOn("Sounds"));
    EXPECT_FALSE(IsOn("Voice"));
    // Only shown, not stored again: the audio is as whoever switched it left it.
    EXPECT_FALSE(AudioManager::Instance().MuteAll);
}

TEST_F(SettingsPageTest, OnlyAProjectThatOffersOfflinePlayShowsItsSwitch) {
    // Each pass boots the page afresh with its own configuration. Only mode 0 has the switch; with
    // 1 or 2 the object is not found at all.
    for (const auto& [mode, shown] : {std::pair{"0", true}, {"1", false}, {"2", false}}) {
        // Doubled braces are literal ones to fmt, so mode "0" gives {"offline_mode": 0,
        // "languages": ["english"]}.
        Open(fmt::format(R"({{"offline_mode": {}, "languages": ["english"]}})", mode));
        EXPECT_EQ(Scenes::Find("Offline") != nullptr, shown) << mode;
        EXPECT_FALSE(page->HasMultipleLanguages());
    }
}

TEST(PrivacyPolicyAddressTest, AddsTheCompanyKeyToWhateverQueryThePolicyAlreadyHas) {
    const struct {
        std::string_view policy, company, address;
    } cases[] = {
        {"https://policy.example/privacy", "acme", "https://policy.example/privacy?company_name_key=acme"},
        {"https://policy.example/privacy?lang=en", "acme",
         "https://policy.example/privacy?lang=en&company_name_key=acme"},
        {"https://policy.example/privacy", "Acme & Sons",
         "https://policy.example/privacy?company_name_key=Acme%20%26%20Sons"},
    };
    // The key is joined with "?" when the policy has no query and with "&" when it has one. The
    // company is percent-encoded: in "Acme & Sons" a bare "&" would end the value early, so it
    // becomes %26 and each space %20.
    for (const auto& each : cases) {
        EXPECT_EQ(LocalSettings::PrivacyPolicyAddress(each.policy, each.company), each.address) << each.policy;
    }
}

}  // namespace
}  // namespace Praxim
