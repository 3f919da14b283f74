#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineEvent.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/minigames/model/MediaElement.h"
#include "framework/minigames/scenarios/ScenarioPlayerData.h"
#include "framework/minigames/scenarios/ScenarioSteps.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

/// One scenario of the catalogue, shared by every category and screen that shows it. Not copied: its progress and its
/// lock belong to this one object.
class Scenario : public std::enable_shared_from_this<Scenario> {
public:
    static void Describe(TypeBuilder<Scenario>& type);

    Scenario() = default;
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    std::string GetName() const { return Name.Value(); }

    /// Without surrounding white space; empty when the scenario has none.
    const std::string& ScenarioToken() const { return scenarioToken; }
    void SetScenarioToken(std::string token);

    bool IsLocked() const { return PlayerData.IsLocked(); }

    /// Records one finished play, and raises `PlayerDataUpdated`.
    void UpdatePlayerData(int correct, int incorrect, int score, int correctPercentage);
    /// Forgets the progress, but not the lock, and raises nothing.
    void ResetPlayerData();
    /// The scenarios that hold this one back, each once, in the order of its dependencies.
    std::vector<std::shared_ptr<Scenario>> GetLockedDependencies() const;

    std::string ResourceId;
    int Id = 0;
    bool IsNew = false;
    LocalizedString Name;
    LocalizedString Description;
    /// Alternatives: the scenario opens when all dependencies of one of them are met.
    std::vector<ScenarioDependencyContainer> Dependencies;
    std::vector<ScenarioFeedback> Feedbacks;
    bool CanPlayWithHelp = false;
    bool DialogAffectsPercentage = false;
    bool HasAccess = false;
    std::string Image;
    std::string Tag;
    /// On its category's map, as fractions from the top left.
    double X = 0;
    double Y = 0;
    bool SupportsBattle = false;
    std::string StartLocation;
    /// Stars needed for the certificate, when above 0.
    int OverrideStarsToCertify = 0;
    bool HasNoHelpBonus = false;
    bool HasPerfectDialogBonus = false;
    bool HasAllCorrectBonus = false;
    bool HasQuickBonus = false;
    bool DisableScoring = false;
    bool DisableTimeBonus = false;
    bool DisableComboBonus = false;
    std::vector<std::shared_ptr<ScenarioStep>> Steps;

    ScenarioPlayerData PlayerData{*this};
    /// Raised whenever `PlayerData` changes, the lock included.
    EngineEvent<> PlayerDataUpdated;

private:
    std::string scenarioToken;
};

/// A node of the category tree. Categories and their scenarios are shared: the same object may be reached from the
/// tree as read and from the tree as shown.
class ScenarioCategory {
public:
    static void Describe(TypeBuilder<ScenarioCategory>& type);

    /// Those of the sub-categories, depth first, and then its own.
    std::vector<std::shared_ptr<Scenario>> GetAllScenarios() const;
    int GetNumScenarios() const { return static_cast<int>(Scenarios.size()); }
    int GetNumCertified() const;
    /// Whether it or a category below it has a scenario.
    bool HasChildren() const;

    std::string ResourceId;
    int Id = 0;
    LocalizedString Name;
    LocalizedString Description;
    bool CanScrollHorizontally = false;
    bool CanScrollVertically = false;
    std::vector<std::shared_ptr<ScenarioCategory>> SubCategories;
    std::vector<int> ScenarioIds;
    std::string Image;
    MediaElement Background;
    /// On the parent's map.
    double X = 0;
    double Y = 0;
    /// Those of `ScenarioIds`, in that order, once the catalogue has resolved them.
    std::vector<std::shared_ptr<Scenario>> Scenarios;
};

/// Said on the bus when the quiz begins and ends a scenario.
class ScenarioEvent : public EventBus::EventMessage {
public:
    class Start;
    class End;
    class Step;

    explicit ScenarioEvent(std::shared_ptr<Praxim::Scenario> scenario) : Scenario(std::move(scenario)) {}

    std::shared_ptr<Praxim::Scenario> Scenario;
};

class ScenarioEvent::Start final : public ScenarioEvent {
public:
    using ScenarioEvent::ScenarioEvent;
};

class ScenarioEvent::End final : public ScenarioEvent {
public:
    using ScenarioEvent::ScenarioEvent;
};

/// About one step of a scenario; nothing here says it yet.
class ScenarioEvent::Step : public EventBus::EventMessage {
public:
    class Build;

    explicit Step(ScenarioStepEventData data) : Data(std::move(data)) {}

    ScenarioStepEventData Data;
};

class ScenarioEvent::Step::Build final : public ScenarioEvent::Step {
public:
    using Step::Step;
};

}  // namespace Praxim
