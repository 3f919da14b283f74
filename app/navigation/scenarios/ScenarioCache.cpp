/*
 * Keeps one map from resource id to the progress last recorded, held in the engine's state. Writes
 * replace the whole entry, and the single-value getters go through Read, which turns a missing
 * entry into a default one.
 */
#include "app/navigation/scenarios/ScenarioCache.h"

#include <map>

#include "app/navigation/scenarios/Progress.h"
#include "engine/scene/Engine.h"
#include "framework/minigames/scenarios/ScenarioData.h"

namespace Praxim::ScenarioCache {

namespace {

struct Entries {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, ScenarioCacheEntry, std::less<>> s_cache;
};

auto& Cache() {
    return Engine::Current().State<Entries>().s_cache;
}

// Callers that must tell an unknown id from one with zero progress need GetEntry instead.
ScenarioCacheEntry Read(std::string_view resourceId) {
    return GetEntry(resourceId).value_or(ScenarioCacheEntry{});
}

}  // namespace

void UpdateEntry(const std::string& resourceId, bool isLocked, bool isCertified, int maxPercentCorrect, int stars,
                 int score) {
    UpdateEntry(resourceId, {isLocked, isCertified, maxPercentCorrect, stars, score});
}

void UpdateEntry(const std::string& resourceId, const ScenarioCacheEntry& entry) {
    Cache().insert_or_assign(resourceId, entry);
}

// Categories and scenarios share the map, so if an id occurred in both, the scenario written last
// would stay. Ids that the catalogue does not list keep their old entries.
void UpdateFromCatalogue(const ScenarioData& data) {
    for (const auto& category : data.GetAllCategories()) {
        if (category) UpdateEntry(category->ResourceId, CategoryProgress::Of(*category).CacheEntry());
    }
    for (const auto& scenario : data.GetActiveScenarios()) {
        if (scenario) UpdateEntry(scenario->ResourceId, CacheEntryOf(*scenario));
    }
}

std::optional<ScenarioCacheEntry> GetEntry(std::string_view resourceId) {
    const auto& cache = Cache();
    const auto found = cache.find(resourceId);
    if (found == cache.end()) return std::nullopt;
    return found->second;
}

int GetStars(std::string_view resourceId) {
    return Read(resourceId).Stars;
}

bool IsCertified(std::string_view resourceId) {
    return Read(resourceId).IsCertified;
}

int GetMaxPercentCorrect(std::string_view resourceId) {
    return Read(resourceId).MaxPercentCorrect;
}

bool IsLocked(std::string_view resourceId) {
    return Read(resourceId).IsLocked;
}

}  // namespace Praxim::ScenarioCache
