#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class GridLayout;
class LayoutElement;
class Scenario;
class ScenarioCategory;
class ScenarioShortcut;

/// A section of scenario tiles, borrowed from the tile pool, under a header that folds them away. It shows either one
/// category, with a bar of the stars earned in it, or the scenarios recommended to the learner, which follow progress.
/// It hands its tiles back to the pool when it is destroyed.
class ModulesPage final : public ObservableBehaviour {
public:
    static constexpr float FoldSeconds = 0.5f;
    static constexpr float RenameDelaySeconds = 0.1f;

    static void Describe(TypeBuilder<ModulesPage>& type);

    void SetCategory(std::shared_ptr<ScenarioCategory> newCategory, bool allowCollapse);
    void SetScenarios(std::vector<std::shared_ptr<Scenario>> newScenarios);
    void ScenarioUpdated();
    void UpdateRecommended();
    void UpdateProgress(float progress);
    void SetCollapsed(bool coll, bool snap);
    /// Bound to the header.
    void OnToggleCollapse();
    void RemoveExisting();
    /// Hands the tiles back to the pool, while they are still whole: before the section is destroyed.
    void ReturnShortcuts();

    const std::string& CategoryName() const { return categoryName; }
    const std::string& CategoryDescription() const { return categoryDescription; }
    bool IsComplete() const { return isComplete; }
    bool IsCollapsed() const { return collapsed; }
    /// The share of the stars earned, from 0 to 1.
    float Progress() const { return shownProgress; }
    const std::vector<Ref<ScenarioShortcut>>& AllShortcuts() const { return allShortcuts; }

    LayoutElement& AnimateModulesElement();

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnScenariosUpdated();
    void OnLanguageChanged(const std::string& language);
    void ShowNames();
    void AddTiles(const std::vector<std::shared_ptr<Scenario>>& shown);
    void Unwatch(const std::vector<std::shared_ptr<Scenario>>& watched);
    float AnimatedHeight() const;
    void SetAnimatedHeight(float value);
    void Folded();

    Ref<RectTransform> modulesContainer;
    Ref<RectTransform> progressContainer;
    Ref<RectTransform> progressBar;
    bool isRecommendedModules = false;
    StringObservable categoryName{this, "CategoryName"};
    bool allowAutoCollapse = false;
    StringObservable categoryDescription{this, "CategoryDescription"};
    BoolObservable isComplete{this, "IsComplete"};
    FloatObservable shownProgress{this, "Progress"};
    std::vector<std::shared_ptr<Scenario>> scenarios;
    std::shared_ptr<ScenarioCategory> category;
    std::vector<Ref<ScenarioShortcut>> allShortcuts;
    Ref<LayoutElement> animateModulesElement;
    float lastMinHeight = 0;
    bool collapsed = false;
    Tween folding;
};

}  // namespace Praxim
