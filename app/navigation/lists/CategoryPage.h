#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/binding/Observable.h"

namespace Praxim {

class Scenario;
class ScenarioCategory;
class ScenarioShortcut;

/// One section of a category's list: a header that folds it, and a tile for each scenario.
class CategorySubPage final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<CategorySubPage>& type);

    /// Headed by the category's name, with its own scenarios.
    void SetCategory(const std::shared_ptr<ScenarioCategory>& category);
    /// Without a header.
    void SetScenarios(const std::vector<std::shared_ptr<Scenario>>& scenarios);
    /// Folds the tiles away, or out again.
    void ToggleVisibility();

    const std::string& Header() const { return header; }

private:
    void AddTiles(const std::vector<std::shared_ptr<Scenario>>& scenarios);

    Ref<SceneObject> headerObject;
    Ref<RectTransform> containerTransform;
    Ref<ScenarioShortcut> tileTemplate;
    StringObservable header{this, "Header"};
};

/// A category as one tab of a tab view: a section for each sub-category, or one without a header for a category that
/// has only scenarios.
class CategoryPage final : public Component {
public:
    static void Describe(TypeBuilder<CategoryPage>& type);

    void SetCategory(const std::shared_ptr<ScenarioCategory>& category);

private:
    Ref<CategorySubPage> subPageTemplate;
};

}  // namespace Praxim
