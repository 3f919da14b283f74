/*
 * Coordinates the application around the signed-in learner. Waking hooks up the catalogue, sign-in
 * and style sheet events; starting then requests the project configuration, applies the sound
 * settings and listens for app-open links. A link either sends the learner back to sign-in or
 * moves them to the home page and on to a named scenario. The catalogue in ScenarioData is the
 * shared source for links, recommendations and the progress cache, and the code that uses it copes
 * with its absence.
 */
#include "app/shell/QuizMaster.h"

#include <algorithm>

#include "app/navigation/scenarios/ScenarioCache.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/results/HighscorePanel.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/LocalSettings.h"
#include "app/startup/FeatureToggles.h"
#include "app/startup/LoginEvents.h"
#include "app/startup/PlaythroughCache.h"
#include "engine/core/Strings.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Screen.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/launch/Deeplink.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/css/CssSources.h"

namespace Praxim {
namespace {

bool ContainsIgnoringCase(const std::vector<std::string>& list, std::string_view wanted) {
    return std::ranges::any_of(list,
                               [&](const std::string& each) { return Strings::EqualsIgnoringAsciiCase(each, wanted); });
}

}  // namespace

void QuizMaster::Describe(TypeBuilder<QuizMaster>& type) {
    type.Base<ObservableBehaviour>()
        .Field("cssSource", &QuizMaster::cssSource)
        .Field("dadidede", &QuizMaster::dadidede)
        .Field("GameMode", &QuizMaster::GameMode)
        .Property("PlayerNameText", &QuizMaster::PlayerNameText);
}

namespace {

// Held as engine state and not in a member, so the static accessors work without a QuizMaster
// instance. It reads false until set.
struct PickerBuild {
    bool isPickerApp = false;
};

}  // namespace

bool QuizMaster::IsPickerApp() {
    return Engine::Current().State<PickerBuild>().isPickerApp;
}

void QuizMaster::SetIsPickerApp(bool value) {
    Engine::Current().State<PickerBuild>().isPickerApp = value;
}

bool QuizMaster::HasPortalAddress() {
    const auto config = PraximConfig::Config();
    return config && (!config->PortalAppUrl.empty() || !config->PortalUrl.empty());
}

void QuizMaster::ParseConfig(const PraximProjectConfig& config) {
    // The module's language is for a learner who has not chosen one; a choice stays until its learner signs out.
    if (!config.DefaultLanguage.empty() && !App::State::ChosenLanguage())
        App::State::SetLanguage(config.DefaultLanguage);
    if (const auto developer = Settings::TryGet<DeveloperSettings>()) {
        developer->IgnoreScenarioAccess = config.HasFeature(Feature::IgnoreScenarioAccess);
    }
    // Root by root, as the scene holds them.
    for (const Ref<SceneObject>& root : Scenes::Active().Roots()) ApplyFeatures(*root, config.Features);
}

// The name text is updated before the event, so listeners already read the new player's name.
void QuizMaster::SetPlayer(std::shared_ptr<QuizPlayer> value) {
    player = std::move(value);
    if (player) SetPlayerNameText(player->DisplayName());
    playerUpdated.Invoke();
}

// The game becomes current before it receives its scenario, so code running inside SetScenario
// already finds it in CurrentGame. When SetScenario refuses, CurrentGame is cleared before Quit,
// and the caller gets null.
Ref<QuizGame> QuizMaster::StartScenario(std::shared_ptr<Scenario> scenario) {
    const Ref<DefaultGame> game = Object().AddComponent<DefaultGame>();
    CurrentGame = game;
    if (game->SetScenario(std::move(scenario))) return game;
    CurrentGame = nullptr;
    game->Quit();
    return nullptr;
}

void QuizMaster::SetAppSource(AppSource value) {
    appSource = value;
    EventBus::Publish(AppSourceChanged(value));
}

void QuizMaster::OnAwake() {
    Screen::Current().SetFullScreen(false);
    ScenarioData::ScenariosUpdated().AddListener({this, &QuizMaster::UpdateScenarioCache});
    EventBus::Subscribe<LoginEvent::End>({this, &QuizMaster::OnSignedIn});
    if (dadidede) {
        dadidede->CssChanged().AddListener({this, &QuizMaster::UpdateThemeColors});
        // A style sheet may already be loaded by now, in which case no change event need follow,
        // so its colours are taken at once.
        if (dadidede->StyleSheet()) UpdateThemeColors();
    }
}

void QuizMaster::OnStart() {
    PraximConfig::GetConfig()
        .Then(this, [this](const std::shared_ptr<const PraximProjectConfig>& config) { ParseConfig(*config); })
        .Done();
    AudioManager& audio = AudioManager::Instance();
    // The settings say what plays while the manager wants what is muted, hence the negation.
    audio.MuteAll = !LocalSettings::PlaysSounds();
    audio.MuteVoice = !LocalSettings::PlaysVoice();

    Deeplink::Received().Subscribe({this, &QuizMaster::OnDeeplinkReceived});
    if (CommandLineUtility::TryGetArg("accessToken")) SetAppSource(AppSource::Portal);
    PlaceSceneElements();
}

void QuizMaster::OnSignedIn() {
    categoriesUpdated.Invoke();
    wikiUpdated.Invoke();
}

// Acts on the return to the foreground, not on leaving it. Queued results are sent only for a
// signed-in, online learner who is not simulated, and HasPlayer is asked before the player's data
// is touched.
void QuizMaster::OnPause(bool paused) {
    if (paused || !User::IsLoggedIn() || App::State::IsOffline()) return;
    if (DeveloperSettings::SimulatesSignedInUser()) return;
    PlaythroughCache& queue = PlaythroughCache::Instance();
    if (queue.HasPlayer() && !queue.PlayerData().UnresolvedPlaythroughRecords.empty()) {
        queue.UploadUnresolvedGames().Done();
    }
}

void QuizMaster::UpdateScenarioCache() {
    if (const auto data = ScenarioData::Data()) ScenarioCache::UpdateFromCatalogue(*data);
}

// Instantiates each .xml template in the folder named after the module, so adding a file there is
// enough to place another element.
void QuizMaster::PlaceSceneElements() {
    const std::string folder = App::Info::ModuleName() + "/SceneElements";
    for (const std::string& name : Resources::List(folder, ".xml")) {
        Instantiate(Markup::LoadTemplate(name));
    }
}

// Decides whether the link belongs to the session that is running. Without a stored token, or with
// a different token or product, it starts over and the rest of the link is not followed here.
// Otherwise it narrows the catalogue to the link's category, returns to the home page and opens
// the named scenario.
void QuizMaster::OnDeeplinkReceived(const std::string& link) {
    Log::Write(this, "An app-open link has arrived");
    if (link.find("accessToken") != std::string::npos) SetAppSource(AppSource::Portal);
    CommandLineUtility::UpdateCurrentDeeplink(link);

    const std::string stored = User::AccessToken();
    if (stored.empty()) return SignOutAndStartOver();
    const std::optional<std::string> token = CommandLineUtility::GetArgumentValue(link, "accessToken");
    if (token && !token->empty()) {
        const std::optional<std::string> product = CommandLineUtility::GetArgumentValue(link, "product");
        // A missing product also counts as different, because an empty optional never equals a
        // string. A link with the stored token but no product therefore starts over too.
        if (*token != stored || product != App::Info::ModuleName()) return SignOutAndStartOver();
    }
    // On Android the token can also come as an extra beside the link, so it is compared
    // separately; an empty one is ignored.
    if (const std::string extra = CommandLineUtility::GetAndroidExtra("accessToken");
        !extra.empty() && extra != stored) {
        return SignOutAndStartOver();
    }

    // The same learner goes on, in the part of the catalogue that the link names.
    if (const auto catalogue = ScenarioData::Data()) {
        catalogue->UpdateRootScenarioCategories(CommandLineUtility::GetArgumentValue(link, "scenarioCategory"), true);
    }
    // Home is shown before the scenario is looked up, so an introduction opens on top of a fresh
    // start. The highscore list is emptied because the category may have changed.
    if (QuizGUI::Exists()) {
        QuizGUI& router = QuizGUI::Instance();
        router.ShowHome();
        if (const auto highscores = router.GetPage<HighscorePage>()) highscores->ClearList();
    }
    CheckAutoStartScenario(link);
}

void QuizMaster::SignOutAndStartOver() {
    if (QuizGUI::Exists()) QuizGUI::Instance().OnLogOut(false, true);
}

// A given link is the only source: if it names no scenario, the launch arguments are not
// consulted. Unknown values and a missing catalogue end quietly.
void QuizMaster::CheckAutoStartScenario(const std::optional<std::string>& link) {
    const std::optional<std::string> value =
        link ? CommandLineUtility::GetArgumentValue(*link, "scenario") : CommandLineUtility::TryGetArg("scenario");
    const auto catalogue = ScenarioData::Data();
    if (!value || value->empty() || !catalogue) return;
    std::shared_ptr<Scenario> scenario = catalogue->GetScenario(*value);
    if (!scenario) {
        // Both remaining lookups need a numeric value. For "42", number 42 is tried first, then
        // the resource id "42"; a text such as "intro" that is no token stops here.
        const std::optional<int> number = Strings::ParseNumber<int>(*value);
        if (!number) return;
        scenario = catalogue->GetScenario(*number);
        if (!scenario) scenario = catalogue->GetScenarioByResourceId(*value);
    }
    if (scenario) EventBus::Publish(UINavigation::ShowScenarioIntroduction(scenario));
}

// Has two modes. With the category feature on, the list is kept in recommendedScenarios until each
// entry has a score, then rebuilt from the first category and returned uncut. Otherwise a list of
// at most four is worked out afresh on each call.
std::optional<std::vector<std::shared_ptr<Scenario>>> QuizMaster::GetRecommendedModules() {
    const auto catalogue = ScenarioData::Data();
    if (PraximConfig::HasFeature(Feature::CategoryBasedRecommendedModules)) {
        // An empty list counts as completed, so the first call falls through and builds it.
        if (!IsRecommendedModulesCompleted()) return recommendedScenarios;
        recommendedScenarios.clear();
        const auto categories =
            catalogue ? catalogue->GetSortedCategories(false) : std::vector<std::shared_ptr<ScenarioCategory>>{};
        if (categories.empty()) return recommendedScenarios;
        recommendedScenarios = categories.front()->Scenarios;
        // Sorts by best result, lowest first. The 101 places locked scenarios behind even a 100
        // percent result, and the stable sort keeps catalogue order among equals.
        std::ranges::stable_sort(recommendedScenarios, {}, [](const auto& scenario) {
            return scenario->IsLocked() ? 101 : scenario->PlayerData.MaxPercentCorrect;
        });
        return recommendedScenarios;
    }
    if (!catalogue) return std::nullopt;
    const std::vector<std::shared_ptr<Scenario>> active = catalogue->GetActiveScenarios();
    std::vector<std::shared_ptr<Scenario>> unplayed, played;
    for (const auto& scenario : active) {
        const int best = scenario->PlayerData.MaxPercentCorrect;
        // A locked scenario without a result goes into neither list, while one that has a result
        // still counts as played.
        if (best == 0 && !scenario->IsLocked()) unplayed.push_back(scenario);
        if (best > 0) played.push_back(scenario);
    }
    std::ranges::stable_sort(played, {}, [](const auto& scenario) { return scenario->PlayerData.MaxPercentCorrect; });
    unplayed.insert(unplayed.end(), played.begin(), played.end());
    // With six active scenarios, two of them unplayed and three played at 90, 40 and 80 percent,
    // the joined list has five entries and is cut to the two unplayed ones, then 40 and 80.
    unplayed.resize(std::min(unplayed.size(), std::min<size_t>(4, active.size())));
    return unplayed;
}

bool QuizMaster::IsRecommendedModulesCompleted() const {
    return std::ranges::all_of(recommendedScenarios,
                               [](const auto& scenario) { return scenario->PlayerData.TotalScore != 0; });
}

void QuizMaster::UpdateTheme() {
    VersionedText::Get("Theme", {this, [this](const std::optional<std::string>& css) {
                                     Log::Write(this,
                                                css ? "The module's theme has arrived" : "The module has no theme");
                                     // A module without a theme passes an empty text, which makes
                                     // SetTheme remove the module's source.
                                     SetTheme(css.value_or(""));
                                 }});
}

// The text is put into the source before the source is handed over, so the new rules are there
// when it is attached. Empty text hands over a null source instead.
void QuizMaster::SetTheme(const std::string& css) {
    if (!dadidede) return;
    if (cssSource) cssSource->SetCSS(css);
    dadidede->SetCssSource(css.empty() ? Ref<ICssSource>() : Ref<ICssSource>(cssSource));
}

void QuizMaster::UpdateThemeColors() {
    if (dadidede && dadidede->StyleSheet()) ThemeColors::Current().TakeFrom(*dadidede);
}

// Without user information the step list is empty, so nothing is pending and IsOnboarded becomes
// true.
void QuizMaster::ParseOnboardingStatus() {
    const auto info = User::Info();
    onboardingFeatures = info ? info->RequiredOnboardingSteps : std::vector<std::string>{};
    IsOnboarded = !ContainsIgnoringCase(onboardingFeatures, "privacy");
}

// Missing flags and an empty flag list differ: without a company or a list, anonymity stays
// allowed, while a list that lacks the "anonymous" flag turns it off.
void QuizMaster::ParseCompanyFeatures(const ProductInfo& info) {
    CompanySupportsAnonymity = true;
    if (!info.Company || !info.Company->FeatureFlags) {
        Log::Write(this, "Could not parse company feature flags", LogKind::Warning);
        return;
    }
    companyFeatureFlags = *info.Company->FeatureFlags;
    CompanySupportsAnonymity = ContainsIgnoringCase(companyFeatureFlags, CompanySupportsAnonymityFeatureFlagName);
}

bool QuizMaster::HasOnboardingFeature(std::string_view step) const {
    return ContainsIgnoringCase(onboardingFeatures, step);
}

bool QuizMaster::HasCompanyFeatureFlag(std::string_view flag) const {
    return ContainsIgnoringCase(companyFeatureFlags, flag);
}

}  // namespace Praxim
