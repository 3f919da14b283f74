#include "app/shell/QuizMaster.h"

#include <algorithm>

#include "app/navigation/scenarios/ScenarioCache.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Strings.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/launch/Deeplink.h"

namespace Praxim {
namespace {

struct ShellFlags {
    bool isPickerApp = false;
};

bool ContainsIgnoringCase(const std::vector<std::string>& list, std::string_view wanted) {
    const std::string lowered = Strings::ToLowerAscii(wanted);
    return std::ranges::any_of(list, [&](const std::string& each) { return Strings::ToLowerAscii(each) == lowered; });
}

}  // namespace

void QuizMaster::Describe(TypeBuilder<QuizMaster>& type) {
    type.Base<ObservableBehaviour>()
        .Field("GameMode", &QuizMaster::GameMode)
        .Property("PlayerNameText", &QuizMaster::PlayerNameText);
}

bool QuizMaster::IsPickerApp() {
    return Engine::Current().State<ShellFlags>().isPickerApp;
}

void QuizMaster::SetIsPickerApp(bool value) {
    Engine::Current().State<ShellFlags>().isPickerApp = value;
}

bool QuizMaster::HasPortalAddress() {
    return false;
}

void QuizMaster::SetAppSource(AppSource value) {
    appSource = value;
    EventBus::Publish(AppSourceChanged(value));
}

void QuizMaster::OnStart() {
    const Preferences& preferences = Preferences::Current();
    AudioManager& audio = AudioManager::Instance();
    audio.MuteAll = preferences.GetInt("MuteSfx", -1) == 1;
    audio.MuteVoice = preferences.GetInt("MuteVoice", 0) == 1;

    Deeplink::Received().Subscribe({this, &QuizMaster::OnDeeplinkReceived});
    EventBus::Subscribe<LogoutEvent::Begin>({this, [this] { SetPlayer(nullptr); }});
    ScenarioData::ScenariosUpdated().AddListener({this, &QuizMaster::UpdateScenarioCache});
    if (CommandLineUtility::TryGetArg("accessToken")) SetAppSource(AppSource::Portal);
    PlaceSceneElements();
}

void QuizMaster::UpdateScenarioCache() {
    if (const auto data = ScenarioData::Data()) ScenarioCache::UpdateFromCatalogue(*data);
}

void QuizMaster::OnDeeplinkReceived(const std::string& link) {
    Log::Write(this, "An app-open link has arrived");
    if (link.find("accessToken") != std::string::npos) SetAppSource(AppSource::Portal);
    CommandLineUtility::UpdateCurrentDeeplink(link);
}

void QuizMaster::PlaceSceneElements() {
    const std::string folder = App::Info::ModuleName() + "/SceneElements";
    for (const std::string& name : Resources::List(folder, ".xml")) {
        Instantiate(Markup::LoadTemplate(name));
    }
}

void QuizMaster::ParseOnboardingStatus() {
    const auto info = User::Info();
    onboardingFeatures = info ? info->RequiredOnboardingSteps : std::vector<std::string>{};
    IsOnboarded = !ContainsIgnoringCase(onboardingFeatures, "privacy");
}

void QuizMaster::ParseCompanyFeatures(const ProductInfo& info) {
    CompanySupportsAnonymity = true;
    if (!info.Company) {
        Log::Write(this, "Could not parse company feature flags", LogKind::Warning);
        return;
    }
    companyFeatureFlags = info.Company->FeatureFlags;
    CompanySupportsAnonymity = ContainsIgnoringCase(companyFeatureFlags, CompanySupportsAnonymityFeatureFlagName);
}

void QuizMaster::SetPlayer(std::shared_ptr<QuizPlayer> value) {
    player = std::move(value);
    if (player) SetPlayerNameText(player->DisplayName());
    playerUpdated.Invoke();
}

Ref<QuizGame> QuizMaster::StartScenario(std::shared_ptr<Scenario> scenario) {
    const Ref<DefaultGame> game = Object().AddComponent<DefaultGame>();
    CurrentGame = game;
    if (game->SetScenario(std::move(scenario))) return game;
    CurrentGame = nullptr;
    game->Quit();
    return nullptr;
}

bool QuizMaster::HasOnboardingFeature(std::string_view step) const {
    return ContainsIgnoringCase(onboardingFeatures, step);
}

bool QuizMaster::HasCompanyFeatureFlag(std::string_view flag) const {
    return ContainsIgnoringCase(companyFeatureFlags, flag);
}

}  // namespace Praxim
