/*
 * Reads live player data into plain values: one scenario into a cache entry, or a whole category
 * into sums from which its percentage and all-locked and all-certified states follow.
 */
#include "app/navigation/scenarios/Progress.h"

#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

ScenarioCacheEntry CacheEntryOf(const Scenario& scenario) {
    const ScenarioPlayerData& data = scenario.PlayerData;
    return {data.IsLocked(), data.IsCertified(), data.MaxPercentCorrect, data.GetNumStars(), data.Highscore};
}

CategoryProgress CategoryProgress::Of(const ScenarioCategory& category) {
    CategoryProgress progress;
    for (const auto& scenario : category.GetAllScenarios()) {
        if (!scenario) continue;
        const ScenarioPlayerData& data = scenario->PlayerData;
        ++progress.Scenarios;
        progress.Stars += data.GetNumStars();
        // A bool adds 1 or 0, so this counts the certified scenarios.
        progress.Certified += data.IsCertified();
        progress.Locked += data.IsLocked();
        progress.Score += data.Highscore;
    }
    return progress;
}

}  // namespace Praxim
