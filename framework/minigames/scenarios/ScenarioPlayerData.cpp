/*
 * Decides whether a scenario is open to the user, and turns stored progress into stars and
 * certificates. `CheckScenarioLock` weighs the owner's containers through `CheckDependency`, which
 * looks things up in the current catalogue and reads the `PlayerData` of the scenarios found
 * there. While locked, a record listens to its blockers' `PlayerDataUpdated`; a change of its lock
 * raises the same event on its own scenario, so one result can open scenarios along a chain.
 * Assigning the progress fields raises nothing by itself.
 */
#include "framework/minigames/scenarios/ScenarioPlayerData.h"

#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/scoring/ScoreUtility.h"

namespace Praxim {
namespace {

/// Where the catalogue has no settings.
constexpr int DefaultStarsToCertify = 4;

// One scenario that falls short is enough to fail; a category without scenarios counts as met.
bool CategoryMeets(const ScenarioCategory& category, DependencyType type) {
    for (const std::shared_ptr<Scenario>& scenario : category.GetAllScenarios()) {
        if (!ScenarioPlayerData::CheckScenarioDependency(*scenario, type)) return false;
    }
    return true;
}

}  // namespace

// `CurrentPlacement` is not registered here, though copying a record does carry it.
void ScenarioPlayerData::Describe(TypeBuilder<ScenarioPlayerData>& type) {
    type.Field("Tries", &ScenarioPlayerData::Tries, Json::Name{"tries"})
        .Field("Highscore", &ScenarioPlayerData::Highscore, Json::Name{"highscore"})
        .Field("TotalScore", &ScenarioPlayerData::TotalScore, Json::Name{"total_score"})
        .Field("TotalCorrectAnswers", &ScenarioPlayerData::TotalCorrectAnswers, Json::Name{"total_correct_answers"})
        .Field("MaxPercentCorrect", &ScenarioPlayerData::MaxPercentCorrect, Json::Name{"max_percent_correct"})
        .Field("TotalAnswers", &ScenarioPlayerData::TotalAnswers, Json::Name{"total_answers"});
}

// The base is built afresh and `scenario` stays null, so a copy is always detached: `Scenario()`
// throws on it and `CheckScenarioLock` does nothing.
ScenarioPlayerData::ScenarioPlayerData(const ScenarioPlayerData& other) : Trackable() {
    *this = other;
}

ScenarioPlayerData& ScenarioPlayerData::operator=(const ScenarioPlayerData& other) {
    Tries = other.Tries;
    Highscore = other.Highscore;
    TotalScore = other.TotalScore;
    TotalCorrectAnswers = other.TotalCorrectAnswers;
    MaxPercentCorrect = other.MaxPercentCorrect;
    TotalAnswers = other.TotalAnswers;
    CurrentPlacement = other.CurrentPlacement;
    return *this;
}

// Other scenarios' events hold a listener bound to this object, so it has to be removed before the
// object goes.
ScenarioPlayerData::~ScenarioPlayerData() {
    StopFollowing();
}

Scenario& ScenarioPlayerData::Scenario() const {
    if (!scenario) throw NullReferenceException("This progress belongs to no scenario.");
    return *scenario;
}

int ScenarioPlayerData::GetNumStars() const {
    return ScoreUtility::StarsFromPercentage(MaxPercentCorrect);
}

// The scenario's own override wins when above 0, then the catalogue's setting, then the default.
// With no override and a setting of 3, 3 stars certify; with no settings at all they do not, since
// 3 < 4.
bool ScenarioPlayerData::IsCertified(int stars) const {
    int needed = DefaultStarsToCertify;
    if (scenario && scenario->OverrideStarsToCertify > 0) {
        needed = scenario->OverrideStarsToCertify;
    } else if (const std::shared_ptr<ScenarioData> data = ScenarioData::Data(); data && data->ScenarioConfig) {
        needed = data->ScenarioConfig->NumStarsToCertify;
    }
    return stars >= needed;
}

std::shared_ptr<Scenario> ScenarioPlayerData::LockedDependency() const {
    return followed.empty() ? nullptr : followed.front().lock();
}

bool ScenarioPlayerData::CheckScenarioDependency(const Praxim::Scenario& scenario, DependencyType type) {
    const ScenarioPlayerData& progress = scenario.PlayerData;
    switch (type) {
        // Needs a star, which is stricter than `HasPlayed`: a high score without a star does not
        // count here.
        case DependencyType::Played: return progress.GetNumStars() > 0;
        case DependencyType::Certified: return progress.IsCertified();
        case DependencyType::Perfected: return progress.MaxPercentCorrect == 100;
    }
    return true;
}

bool ScenarioPlayerData::CheckDependency(const ScenarioDependency& dependency) const {
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    if (!data) return true;
    // `ScenarioId` takes precedence; `CategoryId` is looked at only when it is empty, and a
    // dependency naming neither is met.
    if (dependency.ScenarioId.empty()) {
        if (dependency.CategoryId.empty()) return true;
        const std::shared_ptr<ScenarioCategory> category = data->GetCategory(dependency.CategoryId);
        return !category || CategoryMeets(*category, dependency.DependencyType);
    }
    const std::shared_ptr<Praxim::Scenario> required = data->GetScenarioByResourceId(dependency.ScenarioId);
    return !required || CheckScenarioDependency(*required, dependency.DependencyType);
}

void ScenarioPlayerData::StopFollowing() {
    for (const std::weak_ptr<Praxim::Scenario>& weak : followed) {
        if (const std::shared_ptr<Praxim::Scenario> other = weak.lock()) {
            other->PlayerDataUpdated.RemoveListener({this, &ScenarioPlayerData::OnDependencyUpdate});
        }
    }
    followed.clear();
}

void ScenarioPlayerData::CheckScenarioLock() {
    if (!scenario) return;
    // Dropped before the new check, so that repeated checks do not add the same listener twice and
    // former blockers are forgotten.
    StopFollowing();

    // Stays true for a scenario without containers. With the containers {A, B} and {C}, where only
    // A and C are met, the first gives false and the second true, so the scenario opens.
    bool open = true;
    for (const ScenarioDependencyContainer& container : scenario->Dependencies) {
        open = std::ranges::all_of(container.Dependencies, [this](const ScenarioDependency& dependency) {
            return CheckDependency(dependency);
        });
        if (open) break;
    }
    // Follows every scenario that holds it back, since meeting any alternative may open it.
    if (!open) {
        for (const std::shared_ptr<Praxim::Scenario>& blocker : scenario->GetLockedDependencies()) {
            blocker->PlayerDataUpdated.AddListener({this, &ScenarioPlayerData::OnDependencyUpdate});
            followed.push_back(blocker);
        }
    }
    // An unchanged lock stops the chain of events here. The new value is stored before the event,
    // so listeners already read it from `IsLocked`.
    if (isLocked == !open) return;
    isLocked = !open;
    scenario->PlayerDataUpdated.Invoke();
}

}  // namespace Praxim
