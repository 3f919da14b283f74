#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class FullscreenPanel;
class Scenario;
class ScenarioCategory;
class ScrollView;

/// One line of the map's drawer: a sub-category or a scenario with its score, stars and certificate, kept up to date
/// as the learner plays.
class CategoryMapOverlayRow final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<CategoryMapOverlayRow>& type);

    void SetCategory(std::shared_ptr<ScenarioCategory> category);
    void SetScenario(std::shared_ptr<Praxim::Scenario> scenario);
    void UpdatePlayerData();

    /// Raised after the row has followed a change of progress.
    IEngineEvent& PlayerDataUpdated() { return playerDataUpdated; }
    const std::shared_ptr<ScenarioCategory>& Category() const { return category; }
    const std::shared_ptr<Praxim::Scenario>& Scenario() const { return scenario; }

    int Score() const { return score; }
    int TopScore() const { return topScore; }
    const std::string& CategoryName() const { return categoryName; }
    const std::string& NumStars() const { return numStars; }
    bool IsCertified() const { return isCertified; }

private:
    void OnDestroyed() override;
    void OnPlayerDataUpdated();
    /// Listens to these scenarios' progress, and to none before.
    void Follow(std::vector<std::shared_ptr<Praxim::Scenario>> scenarios);

    IntObservable score{this, "Score"};
    IntObservable topScore{this, "TopScore"};
    StringObservable categoryName{this, "CategoryName"};
    StringObservable numStars{this, "NumStars"};
    BoolObservable isCertified{this, "IsCertified"};
    InterfacedEngineEvent playerDataUpdated;
    std::shared_ptr<Praxim::Scenario> scenario;
    std::shared_ptr<ScenarioCategory> category;
    std::vector<std::shared_ptr<Praxim::Scenario>> followed;
};

/// The drawer over the category map: the shown category's totals, and a row for each of its sub-categories and
/// scenarios. It grows with its rows up to the room above `botPadding`, and scrolls beyond that.
class CategoryMapOverlay final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<CategoryMapOverlay>& type);

    void SetCategory(std::shared_ptr<ScenarioCategory> category);
    void UpdatePlayerData();
    void OnPlayerDataUpdated() { UpdatePlayerData(); }
    /// Opens or closes the drawer.
    void Toggle();
    /// The parent's height less `botPadding`.
    float MaxHeight() const;

    bool IsExpanded() const { return _isExpanded; }
    const std::shared_ptr<ScenarioCategory>& Category() const { return category; }
    const std::string& NumCertified() const { return numCertified; }
    const std::string& NumStars() const { return numStars; }
    int TotalScore() const { return totalScore; }

private:
    Ref<CategoryMapOverlayRow> AddRow();

    BoolObservable _isExpanded{this, "IsExpanded"};
    float minHeight = 480;
    /// How much each row adds to the drawer's height: that of the row template.
    float rowHeight = 70;
    Ref<CategoryMapOverlayRow> rowTemplate;
    Ref<RectTransform> contentDrawer;
    Ref<RectTransform> categoriesParent;
    Ref<FullscreenPanel> contentPanel;
    Ref<FullscreenPanel> backgroundPanel;
    Ref<ScrollView> categoryScrollRect;
    StringObservable numCertified{this, "NumCertified"};
    StringObservable numStars{this, "NumStars"};
    IntObservable totalScore{this, "TotalScore"};
    std::shared_ptr<ScenarioCategory> category;
    float botPadding = 400;
};

}  // namespace Praxim
