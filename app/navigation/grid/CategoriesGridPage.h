#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Image;
class LazyColumn;
class ModulesPage;
class Ripple;
class ScenarioCategory;

/// One chip of the grid page's filter row: a top-level category, or all of them.
class SubCategoryFilter final : public ObservableBehaviour {
public:
    static constexpr float RippleSeconds = 1;

    static void Describe(TypeBuilder<SubCategoryFilter>& type);

    /// None stands for all categories.
    void SetCategory(std::shared_ptr<ScenarioCategory> category);
    /// Bound to the chip.
    void OnClicked();

    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    const std::string& CategoryName() const { return categoryName; }
    const Praxim::Color& Color() const { return color; }
    const std::shared_ptr<Sprite>& Picture() const { return picture; }
    bool HasPicture() const { return picture.Value() != nullptr; }

    EngineEvent<SubCategoryFilter&> OnSelected;
    std::shared_ptr<ScenarioCategory> Category;

private:
    void OnCreated() override;
    void ShowName();

    Praxim::Color unselectedColor = Praxim::Color::White();
    StringObservable categoryName{this, "CategoryName"};
    Observable<Praxim::Color> color{this, "Color"};
    SpriteObservable picture{this, "Picture", nullptr, {"HasPicture"}};
    BoolObservable isSelected{this, "IsSelected"};
    Ref<Ripple> ripple;
};

/// The catalogue as a column of sections, one for each category and sub-category, under a row of chips that narrows
/// it to one top-level category. Many sections fold away once their stars are all earned.
class CategoriesGridPage final : public QuizPage {
public:
    static constexpr int AutoCollapseThreshold = 4;

    static void Describe(TypeBuilder<CategoriesGridPage>& type);

    void SelectCategory(std::shared_ptr<ScenarioCategory> category);
    void OnFilterSelected(SubCategoryFilter& sender);

    bool FilterEnabled() const { return filterEnabled; }
    const std::shared_ptr<ScenarioCategory>& SelectedCategory() const { return selectedCategory; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnCategoriesUpdated();
    void UpdateCategories();
    void UpdateFilters();
    /// Makes the section of the shown category of that index, as the column of sections comes near it.
    Ref<SceneObject> MakeSection(size_t index);
    Ref<ModulesPage> AddCategory(const std::shared_ptr<ScenarioCategory>& c, bool allowAutoCollapse);
    void RemoveSections();
    LazyColumn& Sections();

    Ref<SceneObject> categoriesContainer;
    Ref<ModulesPage> sectionTemplate;
    Ref<SubCategoryFilter> allFilter;
    Ref<SubCategoryFilter> filterTemplate;
    Ref<SceneObject> filterContainer;
    BoolObservable filterEnabled{this, "FilterEnabled"};
    Ref<SubCategoryFilter> selectedFilter;
    std::shared_ptr<ScenarioCategory> selectedCategory;
    /// A section each, in order, made as they come into view.
    std::vector<std::shared_ptr<ScenarioCategory>> shown;
    bool allowAutoCollapse = false;
};

/// A data asset of one text that scenes may carry; nothing in the application reads it.
struct Query {
    static void Describe(TypeBuilder<Query>& type);

    std::string Noe;
};

}  // namespace Praxim
