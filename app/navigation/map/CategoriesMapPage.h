#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class CanvasGroup;
class CategoryMapOverlay;
class Image;
class ScenarioCategory;
class ScenarioMapCategory;
class ScenarioMapScenario;
class ScrollView;
class ScrollViewHelper;
class Scenario;
class Sprite;
class Texture;

/// A category's map picture, kept ready for a quick step up or down the tree.
struct CategorySprite {
    std::string CategoryId;
    std::shared_ptr<Sprite> Sprite;
};

/// The page on which the learner picks a scenario from a map: one category at a time, as its picture with a marker
/// for each sub-category and scenario. A sub-category's marker descends into it, the back button climbs out, and a
/// scenario's marker opens its introduction. The pictures of the parent and the sub-categories are loaded ahead.
class CategoriesMapPage final : public QuizPage {
public:
    enum class Transition { None, In, Out };

    static void Describe(TypeBuilder<CategoriesMapPage>& type);

    void Refresh() override { SetRootCategory(); }
    /// The drawer at the foot of the map, pulled up.
    bool CloseOwnSheet() override;
    /// The first top-level category, if there is one.
    void SetRootCategory();
    /// Selecting the category shown only redraws its markers.
    void SelectCategory(std::shared_ptr<ScenarioCategory> category, Transition transition);
    void OnSelectCategory(const std::shared_ptr<ScenarioCategory>& category) {
        SelectCategory(category, Transition::In);
    }
    void OnClickBack();
    void OnSelectScenario(const std::shared_ptr<Scenario>& scenario);
    /// Moves every marker, and the header's percentage, to the live progress.
    void Draw();
    /// Fits the picture to the map area, as far as the category lets it scroll.
    void OnMapSizeChanged();
    /// Gives each marker's card, with its name, its whole size beside its disc, which shrinks with the picture: below
    /// it where that keeps apart from the other markers and their cards, inside the map and out of the way of the
    /// arrows of a map that scrolls, else beside or above it; the cards are laid out together, so that one card's
    /// place leaves the others theirs.
    void LayOutMarkerCards(float scale);
    /// The mean colour, opaque, of a block of at most 300 by 300 pixels at a random place in the picture.
    static Color GetAverageColor(const Texture& texture);

    /// The box of screen pixels that the category's map picture is decoded to cover (see `VersionedSprite`), or none
    /// where it is decoded whole.
    glm::ivec2 BackgroundCovering(const ScenarioCategory& category) const;

    const std::shared_ptr<ScenarioCategory>& SelectedCategory() const { return selectedCategory; }
    const std::shared_ptr<ScenarioCategory>& ParentCategory() const { return parentCategory; }
    bool IsLoadingNeighbours() const { return isLoadingNeighours; }
    const std::vector<Ref<ScenarioMapCategory>>& Categories() const { return categories; }
    const std::vector<Ref<ScenarioMapScenario>>& Scenarios() const { return scenarios; }

    float CurrentCategoryProgress() const { return currentCategoryProgress; }
    bool ShowProgress() const { return showProgress; }
    const std::string& CategoryName() const { return categoryName; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnUpdate() override;
    /// The screen pixels of a unit of the map's area.
    float ScaleFactor() const;
    void OnLogoutComplete();
    void OnScenariosUpdated();
    void OnMarkerCardResized();
    /// Re-selects the category shown, or else the first.
    void ShowCurrentCategory();

    /// The category's map picture, with its pixels no larger than the map's area can show them.
    void GetBackground(const ScenarioCategory& category, ActionOf<const std::shared_ptr<Praxim::Sprite>&> callback);
    Routine LoadNeighbours();
    Routine LoadBackground(std::shared_ptr<ScenarioCategory> category,
                           ActionOf<const std::shared_ptr<Praxim::Sprite>&> finishedDownloadingAction);
    /// The picture of the category, if one was loaded ahead.
    std::optional<std::shared_ptr<Praxim::Sprite>> PreloadedSprite(const ScenarioCategory& category) const;
    void OnMapSpriteLoaded(const std::shared_ptr<Praxim::Sprite>& sprite);
    void DrawMap(std::shared_ptr<Praxim::Sprite> background);
    void UpdateProgress();
    void ClearMarkers();
    void RunTransition(Action midAction);

    std::shared_ptr<ScenarioCategory> selectedCategory;
    std::shared_ptr<ScenarioCategory> parentCategory;
    bool isBackButtonVisible = false;
    Transition currentTransition = Transition::None;
    std::vector<Ref<ScenarioMapCategory>> categories;
    std::vector<Ref<ScenarioMapScenario>> scenarios;
    Ref<ScrollViewHelper> scrollHelper;
    Ref<RectTransform> backButton;
    Ref<CanvasGroup> transitionCanvasGroup;
    Ref<Image> backgroundImage;
    Ref<RectTransform> mapTransform;
    Ref<ScrollView> mapScrollRect;
    Ref<CategoryMapOverlay> overlay;
    Ref<ScenarioMapCategory> categoryMarkerTemplate;
    Ref<ScenarioMapScenario> scenarioMarkerTemplate;
    std::optional<CategorySprite> parentCategorySprite;
    std::vector<CategorySprite> childCategorySprites;
    FloatObservable currentCategoryProgress{this, "CurrentCategoryProgress"};
    BoolObservable showProgress{this, "ShowProgress"};
    StringObservable categoryName{this, "CategoryName"};
    bool isLoadingNeighours = false;
    /// Whether the picture shown is being decoded again for a larger area.
    bool isRegrowing = false;
    float shownScale = 0;
    /// That of the markers on the picture, once it has been fitted to the map.
    float markerScale = 0;
    bool areCardsResized = false;
    RoutineHandle neighbourLoading;
    std::shared_ptr<Praxim::Sprite> currentSprite;
    Sequence transition;
};

}  // namespace Praxim
