#pragma once

#include "app/navigation/scenarios/ScenarioCache.h"

namespace Praxim {

class Scenario;
class ScenarioCategory;

/// A scenario's live state, as the scenario cache keeps it.
ScenarioCacheEntry CacheEntryOf(const Scenario& scenario);

/// Totals over every scenario of a category, at any depth.
struct CategoryProgress {
    static CategoryProgress Of(const ScenarioCategory& category);

    int Scenarios = 0;
    int Stars = 0;
    int Certified = 0;
    int Locked = 0;
    int Score = 0;

    int MaxStars() const { return 5 * Scenarios; }
    bool AllLocked() const { return Scenarios > 0 && Locked == Scenarios; }
    bool AllCertified() const { return Scenarios > 0 && Certified == Scenarios; }
    /// The whole percentage of the stars that can be had, 0 without scenarios.
    int Percent() const { return Scenarios == 0 ? 0 : 100 * Stars / MaxStars(); }
    /// The category's state, as the scenario cache keeps it.
    ScenarioCacheEntry CacheEntry() const { return {AllLocked(), AllCertified(), 0, Stars, Score}; }
};

}  // namespace Praxim
