#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Praxim {

class ScenarioData;

/// What was last shown of one scenario or category. For a category, locked and certified mean all of its scenarios
/// (and at least one), and stars and score are their sums.
struct ScenarioCacheEntry {
    bool IsLocked = false;
    bool IsCertified = false;
    int MaxPercentCorrect = 0;
    int Stars = 0;
    int Score = 0;

    bool operator==(const ScenarioCacheEntry&) const = default;
};

/// The progress that the learner was last shown, by resource id, so that a screen can animate only what changed since.
/// Scenarios and categories share it. It lives in memory for the run; an id without an entry reads as 0 and false.
namespace ScenarioCache {

void UpdateEntry(const std::string& resourceId, bool isLocked, bool isCertified, int maxPercentCorrect, int stars,
                 int score);
void UpdateEntry(const std::string& resourceId, const ScenarioCacheEntry& entry);
/// Remembers the catalogue's live state: each category of the tree shown, then each scenario that one lists.
void UpdateFromCatalogue(const ScenarioData& data);
/// A copy, which later writes leave as it is.
std::optional<ScenarioCacheEntry> GetEntry(std::string_view resourceId);

int GetStars(std::string_view resourceId);
bool IsCertified(std::string_view resourceId);
int GetMaxPercentCorrect(std::string_view resourceId);
bool IsLocked(std::string_view resourceId);

}  // namespace ScenarioCache

}  // namespace Praxim
