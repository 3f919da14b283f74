#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/AppSource.h"
#include "engine/scene/EngineEvent.h"
#include "framework/backend/model/Company.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Dadidede;
class QuizPlayer;
class Scenario;
class StringCssSource;
class User;
struct PraximProjectConfig;
struct ProductInfo;
class QuizGame;

/// Whether the scenario on screen is played alone or in a duel. The pages that start a play set it.
enum class GameModes { Default, Duel };

/// The quiz application's controller, which lives for the run: it keeps the theme in step with the style sheet, reacts
/// to app-open links and the launch arguments, holds the signed-in player with their onboarding and company flags,
/// recommends scenarios, places the module's own scene elements, and sends queued results on coming back.
class QuizMaster final : public Highlander<QuizMaster> {
public:
    static constexpr std::string_view CompanySupportsAnonymityFeatureFlagName = "anonymous";

    static void Describe(TypeBuilder<QuizMaster>& type);

    const std::shared_ptr<QuizPlayer>& Player() const { return player; }
    /// Raises `PlayerUpdated`, also for none.
    void SetPlayer(std::shared_ptr<QuizPlayer> value);

    /// Adds a new game for the scenario to this object and makes it current. Null, with the learner told, when the
    /// scenario has nothing to play.
    Ref<QuizGame> StartScenario(std::shared_ptr<Scenario> scenario);

    AppSource GetAppSource() const { return appSource; }
    /// Announces it with `AppSourceChanged`.
    void SetAppSource(AppSource value);

    /// Whether the project configuration names a portal that the application can go back to.
    static bool HasPortalAddress();
    /// Whether this build is the product picker, which lets the user choose company and product; the sign-in
    /// controller sets it from the build record.
    static bool IsPickerApp();
    static void SetIsPickerApp(bool value);
    /// Applies the project configuration once it has arrived.
    void ParseConfig(const PraximProjectConfig& config);

    /// From the signed-in user: false while the "privacy" step is still to be done.
    void ParseOnboardingStatus();
    /// Remembers the catalogue's progress, from which the map and the lists animate what changes next.
    void UpdateScenarioCache();
    /// From the product information: whether the company allows anonymity, and its flags.
    void ParseCompanyFeatures(const ProductInfo& info);
    /// Case-insensitive; false before they are known.
    bool HasOnboardingFeature(std::string_view step) const;
    bool HasCompanyFeatureFlag(std::string_view flag) const;

    /// Opens the introduction of the scenario that the link names, or else the launch arguments: by token, then by
    /// number, then by resource id.
    void CheckAutoStartScenario(const std::optional<std::string>& link = std::nullopt);
    /// Up to four scenarios to play next: those not yet played, then the least well played. None without a catalogue.
    std::optional<std::vector<std::shared_ptr<Scenario>>> GetRecommendedModules();
    bool IsRecommendedModulesCompleted() const;

    /// Lays the module's downloaded style sheet over the default one.
    void UpdateTheme();
    /// Takes the theme's colours for code from the style sheet.
    void UpdateThemeColors();

    const std::string& PlayerNameText() const { return playerNameText; }
    void SetPlayerNameText(std::string value) { playerNameText.Set(std::move(value)); }

    EngineEvent<>& CategoriesUpdated() { return categoriesUpdated; }
    EngineEvent<>& WikiUpdated() { return wikiUpdated; }
    EngineEvent<>& PlayerUpdated() { return playerUpdated; }

    GameModes GameMode = GameModes::Default;
    bool IsOnboarded = true;
    bool CompanySupportsAnonymity = true;
    /// Set while the authoring tool plays content: plays then leave the backend alone.
    bool IsTesting = false;
    /// The game of the last scenario start; an earlier one stays until it has quit itself.
    Ref<QuizGame> CurrentGame;
    /// The company's privacy policies, one a language, as the sign-in found them in the product information.
    std::vector<PrivacyPolicyData> PrivacyPolicies;

private:
    bool IsTransient() const override { return false; }
    void OnAwake() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnSignedIn();
    void OnDeeplinkReceived(const std::string& link);
    void SignOutAndStartOver();
    void PlaceSceneElements();
    void SetTheme(const std::string& css);

    std::shared_ptr<QuizPlayer> player;
    AppSource appSource = AppSource::Native;
    Ref<StringCssSource> cssSource;
    Ref<Dadidede> dadidede;
    std::vector<std::shared_ptr<Scenario>> recommendedScenarios;
    std::vector<std::string> onboardingFeatures;
    std::vector<std::string> companyFeatureFlags;
    StringObservable playerNameText{this, "PlayerNameText"};
    EngineEvent<> categoriesUpdated, wikiUpdated, playerUpdated;
};

}  // namespace Praxim
