#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/scene/EngineEvent.h"
#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

struct ScenarioScorecard;

/// The catalogue: every scenario of the module, the tree of categories that groups them, and their settings. Read
/// from the resource "Scenarios" at sign-in, completed by the user's score cards, and queried by every screen. One is
/// current at a time, `ScenarioData::Data()`.
class ScenarioData {
public:
    enum class SelectionType { Grid, Map };

    static void Describe(TypeBuilder<ScenarioData>& type);

    /// Null until a document has been read.
    static std::shared_ptr<ScenarioData> Data();
    /// Raised once the user's state has been applied, and when the root category changes if that is asked for.
    static EngineEvent<>& ScenariosUpdated();
    /// Scenario token to the backend's number of the scenario.
    static std::map<std::string, int>& ScenarioIdTranslations();
    /// The root category asked for from outside, applied to every document read.
    static std::string& DeeplinkScenarioCategory();
    /// Whether scenarios that the user's state does not list stay; the application installs its own rule.
    static void SetIgnoreScenarioAccessHook(Delegate<bool()> hook);

    /// Takes in the resource "Scenarios".
    static Promise Initialize(const std::string& document);
    /// Makes the document the current catalogue. Throws `XmlException`, and keeps the current one, for a bad one.
    static void ParseScenarioData(std::string_view document);
    /// Makes a catalogue that was current before the current one again, as it stands; null for none read.
    static void Reinstate(std::shared_ptr<ScenarioData> data);
    /// Asks the backend for the user's state and applies it. Always resolves; what fails is logged.
    static Promise GetPlayerData();

    /// Fills the categories' `Scenarios` from their `ScenarioIds`.
    void Resolve();

    std::shared_ptr<Scenario> GetScenario(int id) const;
    std::shared_ptr<Scenario> GetScenario(std::string_view token) const;
    std::shared_ptr<Scenario> GetScenarioByResourceId(std::string_view resourceId) const;
    /// Those that some category of the shown tree lists, in catalogue order.
    std::vector<std::shared_ptr<Scenario>> GetActiveScenarios() const;

    /// The shown tree, each category before those below it.
    std::vector<std::shared_ptr<ScenarioCategory>> GetAllCategories() const;
    /// The same of the whole tree as read.
    std::vector<std::shared_ptr<ScenarioCategory>> GetAllOriginalCategories() const;
    std::shared_ptr<ScenarioCategory> GetCategory(int id) const;
    std::shared_ptr<ScenarioCategory> GetCategory(std::string_view resourceId) const;
    /// In the whole tree as read.
    std::shared_ptr<ScenarioCategory> GetOriginalCategory(std::string_view resourceId) const;
    /// Null for a top-level category.
    std::shared_ptr<ScenarioCategory> GetParent(const ScenarioCategory& category) const;

    int GetTotalHighscore() const;
    std::vector<std::shared_ptr<ScenarioCategory>> GetSortedCategories(bool descending) const {
        return GetSortedCategories(-1, descending);
    }
    /// The categories with scenarios not all locked, the least done first; at most `size` of them when that is above 0.
    std::vector<std::shared_ptr<ScenarioCategory>> GetSortedCategories(int size, bool descending) const;
    /// Logs an error when none holds it.
    std::shared_ptr<ScenarioCategory> GetCategoryForScenario(
        const std::vector<std::shared_ptr<ScenarioCategory>>& categories, int scenarioId) const;
    std::shared_ptr<ScenarioCategory> GetScenarioCategoryForScenario(const Scenario& scenario) const;
    /// The position of the last entry with that id; 0 when there is none.
    static int GetIndexForScenarioInCategory(const ScenarioCategory& category, int id);
    /// In its category, wrapping round.
    std::shared_ptr<Scenario> GetNextScenarioInCategory(int id) const;
    std::shared_ptr<Scenario> GetPreviousScenarioInCategory(int id) const;

    /// Shows only what is below a category, given by its `Id` or its `ResourceId`; an empty root shows the whole tree.
    void UpdateRootScenarioCategories(const std::optional<std::string>& root, bool sendUpdate);

    std::vector<std::shared_ptr<Scenario>> Scenarios;
    /// The top-level categories as read.
    std::vector<std::shared_ptr<ScenarioCategory>> OriginalCategories;
    /// The top-level categories as shown.
    std::vector<std::shared_ptr<ScenarioCategory>> Categories;
    /// Whether a scenario with a token was taken away because the user may not play it.
    bool HasNotAccessibleScenarios = false;
    std::optional<Praxim::ScenarioConfig> ScenarioConfig;
    SelectionType ScenarioSelectionType = SelectionType::Grid;
    /// Chosen by the last root that was found.
    std::shared_ptr<ScenarioCategory> RootCategory;

private:
    std::shared_ptr<ScenarioCategory> FindCategory(const std::vector<std::shared_ptr<ScenarioCategory>>& tree,
                                                   std::string_view root) const;
    std::shared_ptr<ScenarioCategory> SearchCategoryForScenario(
        const std::vector<std::shared_ptr<ScenarioCategory>>& categories, int scenarioId) const;
    void RemoveInaccessibleScenarios(const std::map<std::string, ScenarioScorecard>& scorecards);

    std::optional<std::string> currentRoot;
};

}  // namespace Praxim
