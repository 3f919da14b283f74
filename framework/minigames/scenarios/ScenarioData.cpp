/*
 * Reads the scenario document into a catalogue, answers lookups in it and fits it to the player.
 * Parsing installs the new catalogue, links categories to their scenarios and then picks which
 * part of the tree is shown. A later request for the player's state fills in scores, drops
 * scenarios the player has no scorecard for, rechecks the locks and raises one update event.
 * `OriginalCategories` is the tree as read and `Categories` the part shown; both point to the same
 * category objects, so a change inside a category shows in both.
 */
#include "framework/minigames/scenarios/ScenarioData.h"

#include <algorithm>
#include <charconv>
#include <ranges>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "framework/backend/api/API.h"
#include "framework/backend/model/Scorecard.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/config/App.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

// Kept apart from `ScenarioData` itself, so that the event's listeners, the id translations, the
// deeplink and the hook outlive the replacement of one catalogue by another.
struct Catalogue {
    std::shared_ptr<ScenarioData> data;
    EngineEvent<> scenariosUpdated;
    std::map<std::string, int> idTranslations;
    std::string deeplinkCategory;
    Delegate<bool()> ignoreScenarioAccess;
};

Catalogue& TheCatalogue() {
    return Engine::Current().State<Catalogue>();
}

using Categories = std::vector<std::shared_ptr<ScenarioCategory>>;

// Puts each category before those below it: A holding B and C, followed by D, gives A, B, C, D.
// The pruning in `RemoveInaccessibleScenarios` goes through this order backwards.
void Flatten(const Categories& categories, Categories& into) {
    for (const std::shared_ptr<ScenarioCategory>& category : categories) {
        into.push_back(category);
        Flatten(category->SubCategories, into);
    }
}

Categories Flattened(const Categories& categories) {
    Categories all;
    Flatten(categories, all);
    return all;
}

// The projection is applied through `std::invoke`, which looks through smart pointers, so
// `&Scenario::Id` works on a list of shared scenarios.
template <class Range, class T, class Projection = std::identity>
bool Contains(const Range& range, const T& value, Projection projection = {}) {
    return std::ranges::find(range, value, projection) != std::ranges::end(range);
}

// The developer setting is enough by itself; the hook is asked only when that is off or absent,
// and no hook means that access is enforced.
bool IgnoresScenarioAccess() {
    const auto developer = Settings::TryGet<DeveloperSettings>();
    if (developer && developer->IgnoreScenarioAccess) return true;
    const Delegate<bool()>& hook = TheCatalogue().ignoreScenarioAccess;
    return hook && hook();
}

// The whole text must be a number from 0 up: "12" gives 12, while "12a", "-3", an empty text and a
// number too large for an int give nothing.
std::optional<int> ParseCategoryNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0) return std::nullopt;
    return number;
}

}  // namespace

// The document's `Categories` go into `OriginalCategories`; the shown list is derived from them
// later.
void ScenarioData::Describe(TypeBuilder<ScenarioData>& type) {
    type.Field("Scenarios", &ScenarioData::Scenarios)
        .Field("Categories", &ScenarioData::OriginalCategories)
        .Field("ScenarioConfig", &ScenarioData::ScenarioConfig)
        .Field("ScenarioSelectionType", &ScenarioData::ScenarioSelectionType);
}

// Null until a catalogue has been parsed or reinstated, so callers check it.
std::shared_ptr<ScenarioData> ScenarioData::Data() {
    return TheCatalogue().data;
}

EngineEvent<>& ScenarioData::ScenariosUpdated() {
    return TheCatalogue().scenariosUpdated;
}

std::map<std::string, int>& ScenarioData::ScenarioIdTranslations() {
    return TheCatalogue().idTranslations;
}

std::string& ScenarioData::DeeplinkScenarioCategory() {
    return TheCatalogue().deeplinkCategory;
}

void ScenarioData::SetIgnoreScenarioAccessHook(Delegate<bool()> hook) {
    TheCatalogue().ignoreScenarioAccess = std::move(hook);
}

// Parsing happens within the call, so a bad document throws from here instead of failing the
// promise, which is already resolved when returned.
Promise ScenarioData::Initialize(const std::string& document) {
    App::LogAt(DebugLevel::Info, Log::Class("ScenarioData", "Scenarios downloaded! Getting player data"));
    ParseScenarioData(document);
    return Promise::Resolved();
}

void ScenarioData::ParseScenarioData(std::string_view document) {
    std::optional<std::shared_ptr<ScenarioData>> read =
        XmlConverter::Deserialize<std::shared_ptr<ScenarioData>>(document);
    // Reading can yield no value at all or a null pointer, and both are refused.
    if (!read || !*read) throw XmlException("The scenario document is empty.");
    const std::shared_ptr<ScenarioData>& data = *read;
    if (!data->ScenarioConfig) {
        data->ScenarioConfig = Praxim::ScenarioConfig{.NumStarsToCertify = 4};
        Log::Write("ScenarioData",
                   "Scenario.ScenarioConfig was auto-initialized because the downloaded resource did not contain any "
                   "config",
                   LogKind::Warning);
    }
    // Installed only after the document has been read, so an exception up to here leaves the
    // former catalogue in place.
    TheCatalogue().data = data;
    data->Resolve();
    // Has to follow `Resolve`, which sets the shown tree back to the whole one and would undo the
    // choice of root. No event is raised for it.
    data->UpdateRootScenarioCategories(TheCatalogue().deeplinkCategory, false);
}

// Puts a catalogue back as it stands: it is not resolved again, and no event is raised.
void ScenarioData::Reinstate(std::shared_ptr<ScenarioData> data) {
    TheCatalogue().data = std::move(data);
}

void ScenarioData::Resolve() {
    // Comes before the loop because `GetAllCategories` walks `Categories`; from a narrower shown
    // tree, some categories would not be reached.
    Categories = OriginalCategories;
    for (const std::shared_ptr<ScenarioCategory>& category : GetAllCategories()) {
        // Keeps a second call from listing each scenario twice.
        category->Scenarios.clear();
        for (const int id : category->ScenarioIds) {
            if (std::shared_ptr<Scenario> scenario = GetScenario(id)) {
                // An unknown id is logged and skipped, so `Scenarios` can be shorter than
                // `ScenarioIds`, and an index into one need not fit the other.
                category->Scenarios.push_back(std::move(scenario));
            } else {
                Log::Write(
                    this, fmt::format("Category '{}' lists scenario {}, which there is not.", category->ResourceId, id),
                    LogKind::Warning);
            }
        }
    }
}

std::shared_ptr<Scenario> ScenarioData::GetScenario(int id) const {
    const auto found = std::ranges::find(Scenarios, id, &Scenario::Id);
    return found == Scenarios.end() ? nullptr : *found;
}

// Compares exactly, so the text passed in must already be trimmed, as the stored tokens are.
std::shared_ptr<Scenario> ScenarioData::GetScenario(std::string_view token) const {
    const auto found = std::ranges::find(Scenarios, token, &Scenario::ScenarioToken);
    return found == Scenarios.end() ? nullptr : *found;
}

std::shared_ptr<Scenario> ScenarioData::GetScenarioByResourceId(std::string_view resourceId) const {
    const auto found = std::ranges::find(Scenarios, resourceId, &Scenario::ResourceId);
    return found == Scenarios.end() ? nullptr : *found;
}

// Follows the order of `Scenarios`, not that of the tree, and gives a scenario once even if
// several shown categories list it.
std::vector<std::shared_ptr<Scenario>> ScenarioData::GetActiveScenarios() const {
    // The namespace is spelled out because the member `Categories` hides the alias of that name
    // here.
    const Praxim::Categories all = GetAllCategories();
    std::vector<std::shared_ptr<Scenario>> active;
    for (const std::shared_ptr<Scenario>& scenario : Scenarios) {
        const bool listed = std::ranges::any_of(
            all, [&](const auto& category) { return Contains(category->ScenarioIds, scenario->Id); });
        if (listed) active.push_back(scenario);
    }
    return active;
}

std::vector<std::shared_ptr<ScenarioCategory>> ScenarioData::GetAllCategories() const {
    return Flattened(Categories);
}

std::vector<std::shared_ptr<ScenarioCategory>> ScenarioData::GetAllOriginalCategories() const {
    return Flattened(OriginalCategories);
}

std::shared_ptr<ScenarioCategory> ScenarioData::GetCategory(int id) const {
    const Praxim::Categories all = GetAllCategories();
    const auto found = std::ranges::find(all, id, &ScenarioCategory::Id);
    return found == all.end() ? nullptr : *found;
}

std::shared_ptr<ScenarioCategory> ScenarioData::GetCategory(std::string_view resourceId) const {
    const Praxim::Categories all = GetAllCategories();
    const auto found = std::ranges::find(all, resourceId, &ScenarioCategory::ResourceId);
    return found == all.end() ? nullptr : *found;
}

// Also finds categories that the current root keeps out of view, which `GetCategory` does not.
std::shared_ptr<ScenarioCategory> ScenarioData::GetOriginalCategory(std::string_view resourceId) const {
    const Praxim::Categories all = GetAllOriginalCategories();
    const auto found = std::ranges::find(all, resourceId, &ScenarioCategory::ResourceId);
    return found == all.end() ? nullptr : *found;
}

// Compares addresses, so the argument must be the catalogue's own object and not a copy. A
// category at the top of the shown tree has no parent here, even if the tree as read gives it one.
std::shared_ptr<ScenarioCategory> ScenarioData::GetParent(const ScenarioCategory& category) const {
    for (const std::shared_ptr<ScenarioCategory>& parent : GetAllCategories()) {
        const bool holds =
            std::ranges::any_of(parent->SubCategories, [&](const auto& child) { return child.get() == &category; });
        if (holds) return parent;
    }
    return nullptr;
}

// Sums over the flat list, so a scenario listed in several categories counts once.
int ScenarioData::GetTotalHighscore() const {
    int total = 0;
    for (const std::shared_ptr<Scenario>& scenario : Scenarios) total += scenario->PlayerData.Highscore;
    return total;
}

// Ranks categories by the average best percentage of their own scenarios, lowest first unless
// `descending`. A size of 0 or less sets no limit.
std::vector<std::shared_ptr<ScenarioCategory>> ScenarioData::GetSortedCategories(int size, bool descending) const {
    struct Ranked {
        std::shared_ptr<ScenarioCategory> category;
        double average;
        int unlocked;
    };
    std::vector<Ranked> ranked;
    for (const std::shared_ptr<ScenarioCategory>& category : GetAllCategories()) {
        const auto& own = category->Scenarios;
        const int unlocked = static_cast<int>(std::ranges::count_if(own, [](const auto& s) { return !s->IsLocked(); }));
        // Leaves out categories with nothing to play, which also keeps the division below from a
        // zero count.
        if (own.empty() || unlocked == 0) continue;
        double sum = 0;
        for (const std::shared_ptr<Scenario>& scenario : own) {
            // A locked scenario counts as 80: unlocked ones at 100 and 60 and a locked one give
            // (100 + 60 + 80) / 3 = 80.
            sum += scenario->IsLocked() ? 80 : scenario->PlayerData.MaxPercentCorrect;
        }
        ranked.push_back({category, sum / static_cast<double>(own.size()), unlocked});
    }
    std::ranges::stable_sort(ranked, [](const Ranked& a, const Ranked& b) {
        // Equal averages are ordered by the number of unlocked scenarios; if that is equal too,
        // the stable sort keeps the order of the tree.
        return a.average != b.average ? a.average < b.average : a.unlocked < b.unlocked;
    });
    // Reversing turns the ties round as well. It comes before the cut, so that a limited
    // descending list keeps the highest averages.
    if (descending) std::ranges::reverse(ranked);
    if (size > 0 && size < std::ssize(ranked)) ranked.resize(size);

    std::vector<std::shared_ptr<ScenarioCategory>> categories;
    for (Ranked& entry : ranked) categories.push_back(std::move(entry.category));
    return categories;
}

// Depth first, with a category's own scenarios checked before those below it; the first category
// that holds the id wins.
std::shared_ptr<ScenarioCategory> ScenarioData::SearchCategoryForScenario(const Praxim::Categories& categories,
                                                                          int scenarioId) const {
    for (const std::shared_ptr<ScenarioCategory>& category : categories) {
        if (Contains(category->Scenarios, scenarioId, &Scenario::Id)) return category;
        if (auto below = SearchCategoryForScenario(category->SubCategories, scenarioId)) return below;
    }
    return nullptr;
}

std::shared_ptr<ScenarioCategory> ScenarioData::GetCategoryForScenario(const Praxim::Categories& categories,
                                                                       int scenarioId) const {
    std::shared_ptr<ScenarioCategory> found = SearchCategoryForScenario(categories, scenarioId);
    if (!found) Log::Write(this, fmt::format("Unable to find category for scenario -> {}", scenarioId), LogKind::Error);
    return found;
}

// When several categories hold the scenario, the ranking decides which is met first, though the
// search goes below each ranked category before moving to the next. Categories without an unlocked
// scenario are not ranked, and are reached only from one above them that is.
std::shared_ptr<ScenarioCategory> ScenarioData::GetScenarioCategoryForScenario(const Scenario& scenario) const {
    return GetCategoryForScenario(GetSortedCategories(-1, true), scenario.Id);
}

// Searches from the end, so a repeated id gives its last place. It returns 0 for an absent id as
// well as for the first place, so callers make sure beforehand that the category holds it.
int ScenarioData::GetIndexForScenarioInCategory(const ScenarioCategory& category, int id) {
    for (int index = category.GetNumScenarios() - 1; index >= 0; --index) {
        if (category.Scenarios[index]->Id == id) return index;
    }
    return 0;
}

std::shared_ptr<Scenario> ScenarioData::GetNextScenarioInCategory(int id) const {
    const std::shared_ptr<ScenarioCategory> category = GetCategoryForScenario(GetSortedCategories(-1, true), id);
    if (!category) return nullptr;
    const int next = GetIndexForScenarioInCategory(*category, id) + 1;
    // Wraps round: after index 2 of 3 comes 3, which is past the end, so index 0 is taken. The
    // list has at least one entry, since the category was found by a scenario in it.
    return category->Scenarios[next < category->GetNumScenarios() ? next : 0];
}

std::shared_ptr<Scenario> ScenarioData::GetPreviousScenarioInCategory(int id) const {
    const std::shared_ptr<ScenarioCategory> category = GetCategoryForScenario(GetSortedCategories(-1, true), id);
    if (!category) return nullptr;
    const int previous = GetIndexForScenarioInCategory(*category, id) - 1;
    // Wraps the other way: before index 0 comes -1, so the last is taken. A lone scenario is its
    // own neighbour.
    return category->Scenarios[previous >= 0 ? previous : category->GetNumScenarios() - 1];
}

// Looks only at the list it is given and not below it, so the caller passes a flattened one. Text
// that parses as a number is matched against `Id` alone, any other against `ResourceId`.
std::shared_ptr<ScenarioCategory> ScenarioData::FindCategory(const Praxim::Categories& tree,
                                                             std::string_view root) const {
    const std::optional<int> number = ParseCategoryNumber(root);
    for (const std::shared_ptr<ScenarioCategory>& category : tree) {
        if (number ? category->Id == *number : category->ResourceId == root) return category;
    }
    return nullptr;
}

// Shows the sub-categories of the root, or the root itself if it has none; no root or an empty one
// shows the whole tree. A root that is not found leaves the shown list as it was.
void ScenarioData::UpdateRootScenarioCategories(const std::optional<std::string>& root, bool sendUpdate) {
    // The same root again ends here, without an event even when `sendUpdate` is set.
    if (root == currentRoot) return;
    currentRoot = root;
    if (!root || root->empty()) {
        Categories = OriginalCategories;
    } else if (std::shared_ptr<ScenarioCategory> found = FindCategory(GetAllOriginalCategories(), *root)) {
        RootCategory = found;
        // A copy, so that what is shown can change without changing the tree.
        Categories = found->SubCategories.empty() ? Praxim::Categories{found} : found->SubCategories;
    }
    if (sendUpdate) ScenariosUpdated().Invoke();
}

// Keeps only scenarios whose token has a scorecard. Those without a token go too, but do not set
// `HasNotAccessibleScenarios`.
void ScenarioData::RemoveInaccessibleScenarios(const std::map<std::string, ScenarioScorecard>& scorecards) {
    bool removed = false;
    for (size_t index = 0; index < Scenarios.size();) {
        // A copy of the pointer, as the scenario is still needed after its entry is erased. The
        // index then stays put, because the next entry has moved into its place.
        const std::shared_ptr<Scenario> scenario = Scenarios[index];
        if (!scenario->ScenarioToken().empty() && scorecards.contains(scenario->ScenarioToken())) {
            ++index;
            continue;
        }
        if (!scenario->ScenarioToken().empty()) HasNotAccessibleScenarios = true;
        Scenarios.erase(Scenarios.begin() + static_cast<std::ptrdiff_t>(index));
        removed = true;
        for (const std::shared_ptr<ScenarioCategory>& category : GetAllCategories()) {
            const auto held = std::ranges::find(category->Scenarios, scenario);
            if (held == category->Scenarios.end()) continue;
            category->Scenarios.erase(held);
            // The id goes along with the object, since `GetActiveScenarios` reads the ids and a
            // new `Resolve` would look for the scenario again.
            if (const auto id = std::ranges::find(category->ScenarioIds, scenario->Id);
                id != category->ScenarioIds.end()) {
                category->ScenarioIds.erase(id);
            }
        }
    }
    // With nothing removed, categories that were empty from the start stay.
    if (!removed) return;

    // A snapshot, so that erasing from the lists below disturbs neither the loop nor the pointer
    // being compared. Backwards, children come before parents: with A over B over C and all empty,
    // C leaves B, B leaves A, and A leaves the shown list.
    const Praxim::Categories all = GetAllCategories();
    for (const std::shared_ptr<ScenarioCategory>& empty : std::views::reverse(all)) {
        if (empty->HasChildren()) continue;
        const auto holds = [&](const auto& category) { return Contains(category->SubCategories, empty); };
        if (const auto parent = std::ranges::find_if(all, holds); parent != all.end()) {
            std::erase((*parent)->SubCategories, empty);
        } else {
            std::erase(Categories, empty);
        }
    }
}

// The returned promise resolves on failure too, after logging, so whoever waits for it goes on but
// cannot tell from it whether the scores arrived.
Promise ScenarioData::GetPlayerData() {
    Promise done;
    // The state is of whoever asked; another user's catalogue must not get it.
    const std::weak_ptr<User> asker = User::Current();
    API::Request(UserStateRequest(), 15)
        .Then(Detached([asker](const ApiRequestResponse<UserStatusWrapper>& reply) {
            const std::shared_ptr<ScenarioData> data = Data();
            // The catalogue is fetched when the reply comes, as it may have been replaced
            // meanwhile. The check for expiry is needed beside the comparison: a user that is gone
            // locks to null, and would equal a current user of null.
            if (!data || asker.expired() || asker.lock() != User::Current()) return;
            try {
                const std::map<std::string, ScenarioScorecard>& scorecards = reply.Response.Scenarios();
                std::vector<std::string> unknown;
                for (const auto& [token, card] : scorecards) {
                    const std::shared_ptr<Scenario> scenario = data->GetScenario(token);
                    if (!scenario) {
                        unknown.push_back(token);
                        continue;
                    }
                    // Has its own handler so that a listener that throws costs the other scenarios
                    // nothing.
                    try {
                        // The reply's values replace the local ones even when lower, unlike in
                        // `UpdatePlayerData`.
                        scenario->PlayerData.Highscore = card.HighScore;
                        scenario->PlayerData.TotalScore = card.TotalScore;
                        scenario->PlayerData.MaxPercentCorrect = card.Percentage;
                        scenario->PlayerDataUpdated.Invoke();
                    } catch (...) {
                        Log::Write(
                            "ScenarioData",
                            fmt::format("Failed to invoke PlayerDataUpdated on scenarioData {} (scenarioDictEntry: "
                                        "{})\n -> {}",
                                        scenario->Id, token, Error::Current().ToString()),
                            LogKind::Error);
                    }
                }
                if (!unknown.empty()) {
                    Log::Write("ScenarioData", fmt::format("No data found for: {}", fmt::join(unknown, ", ")),
                               LogKind::Warning);
                }
                // Removal comes first, so that only scenarios that stay have their locks checked.
                // Both wait until all cards have been gone through, as a scenario may depend on
                // one whose card comes later in the map.
                if (!IgnoresScenarioAccess()) data->RemoveInaccessibleScenarios(scorecards);
                for (const std::shared_ptr<Scenario>& scenario : data->Scenarios)
                    scenario->PlayerData.CheckScenarioLock();
                ScenariosUpdated().Invoke();
            } catch (...) {
                Log::Write("ScenarioData", "Failed updating player data " + Error::Current().Message(), LogKind::Error);
            }
        }))
        .Then(Detached([done] { done.Resolve(); }), Detached([done](const Error& error) {
                  Log::Write("ScenarioData", "Could not find player data: " + error.Message(), LogKind::Error);
                  done.Resolve();
              }))
        .Done();
    return done;
}

}  // namespace Praxim
