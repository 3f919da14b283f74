#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/minigames/scenarios/ScenarioSteps.h"

namespace Praxim {

class Scenario;

/// One user's progress on one scenario, and whether the scenario is locked. Each `Scenario` owns one for its whole
/// life. While locked it follows every scenario that holds it back, and looks at its lock again when one of them
/// changes.
class ScenarioPlayerData : public Trackable {
public:
    static void Describe(TypeBuilder<ScenarioPlayerData>& type);

    /// A detached record of progress, as the local progress file holds it.
    ScenarioPlayerData() = default;
    /// Copies the progress only; the scenario, the lock and what it follows stay.
    ScenarioPlayerData(const ScenarioPlayerData& other);
    ScenarioPlayerData& operator=(const ScenarioPlayerData& other);
    ~ScenarioPlayerData();

    /// Throws `NullReferenceException` for a detached record.
    Praxim::Scenario& Scenario() const;

    int GetNumStars() const;
    bool IsCertified() const { return IsCertified(GetNumStars()); }
    /// Whether that many stars earn the certificate of this scenario.
    bool IsCertified(int stars) const;
    bool HasPlayed() const { return MaxPercentCorrect > 0 || Highscore > 0; }
    bool IsLocked() const { return isLocked; }
    /// While locked, the first scenario that holds it back; null otherwise.
    std::shared_ptr<Praxim::Scenario> LockedDependency() const;

    /// Whether the scenario's progress meets the kind of dependency.
    static bool CheckScenarioDependency(const Praxim::Scenario& scenario, DependencyType type);
    /// A scenario or category that the catalogue does not know counts as met.
    bool CheckDependency(const ScenarioDependency& dependency) const;
    /// Looks at the lock again, and raises the scenario's `PlayerDataUpdated` when it changes.
    void CheckScenarioLock();
    void OnDependencyUpdate() { CheckScenarioLock(); }

    int Tries = 0;
    int Highscore = 0;
    int TotalScore = 0;
    int TotalCorrectAnswers = 0;
    /// 0 to 100.
    int MaxPercentCorrect = 0;
    int TotalAnswers = 0;
    /// The user's rank in the scenario's leaderboard, where known.
    int CurrentPlacement = 0;

private:
    friend class Praxim::Scenario;
    explicit ScenarioPlayerData(Praxim::Scenario& owner) : scenario(&owner) {}

    void StopFollowing();

    /// The owner, which outlives it.
    Praxim::Scenario* scenario = nullptr;
    bool isLocked = false;
    std::vector<std::weak_ptr<Praxim::Scenario>> followed;
};

}  // namespace Praxim
