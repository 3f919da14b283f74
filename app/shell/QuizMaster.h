#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/AppSource.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

struct ProductInfo;
class QuizGame;
class QuizPlayer;
class Scenario;

/// Whether the scenario on screen is played alone or in a duel. The pages that start a play set it.
enum class GameModes { Default, Duel };

/// The quiz application's controller, which lives for the run: it reacts to app-open links and the launch arguments,
/// holds the signed-in user's onboarding and company flags, and places the module's own scene elements.
class QuizMaster final : public Highlander<QuizMaster> {
public:
    static constexpr std::string_view CompanySupportsAnonymityFeatureFlagName = "anonymous";

    static void Describe(TypeBuilder<QuizMaster>& type);

    AppSource GetAppSource() const { return appSource; }
    /// Announces it with `AppSourceChanged`.
    void SetAppSource(AppSource value);

    /// Set at start-up from the build record.
    static bool IsPickerApp();
    static void SetIsPickerApp(bool value);
    /// Whether the project configuration names a portal that the application can go back to.
    static bool HasPortalAddress();

    /// From the signed-in user: false while the "privacy" step is still to be done.
    void ParseOnboardingStatus();
    /// Remembers the catalogue's progress, from which the map and the lists animate what changes next.
    void UpdateScenarioCache();
    /// From the product information: whether the company allows anonymity, and its flags.
    void ParseCompanyFeatures(const ProductInfo& info);
    /// Case-insensitive; false before they are known.
    bool HasOnboardingFeature(std::string_view step) const;
    bool HasCompanyFeatureFlag(std::string_view flag) const;

    /// The signed-in learner; null while nobody is.
    const std::shared_ptr<QuizPlayer>& Player() const { return player; }
    /// Shows the player's name, and raises `PlayerUpdated`.
    void SetPlayer(std::shared_ptr<QuizPlayer> value);
    /// Adds a new game for the scenario to this object and makes it current. Null, with the learner told, when the
    /// scenario has nothing to play.
    Ref<QuizGame> StartScenario(std::shared_ptr<Scenario> scenario);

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

private:
    bool IsTransient() const override { return false; }
    void OnStart() override;
    void OnDeeplinkReceived(const std::string& link);
    void PlaceSceneElements();

    AppSource appSource = AppSource::Native;
    std::vector<std::string> onboardingFeatures;
    std::vector<std::string> companyFeatureFlags;
    std::shared_ptr<QuizPlayer> player;
    StringObservable playerNameText{this, "PlayerNameText"};
    EngineEvent<> categoriesUpdated, wikiUpdated, playerUpdated;
};

}  // namespace Praxim
