#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Color.h"
#include "engine/scene/EngineEvent.h"
#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

class Article;
class CanvasGroup;
class FlashcardCategory;
class FlashcardsPlayPage;

/// Raised with the deck whose overlay opened.
using FlashcardCategoryEngineEvent = EngineEvent<FlashcardCategory*>;
/// Raised with the deck and whether all of its cards are to be played, or only those not known yet.
using PlayFlashcardCategoryEngineEvent = EngineEvent<FlashcardCategory*, bool>;

/// One deck of the flashcards page: a wiki category, how many of its cards the learner knows, and when it was last
/// practised. A tap opens its overlay with the two ways to play it.
class FlashcardCategory final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<FlashcardCategory>& type);

    /// The line that says when a deck was last practised, and whether that is too long ago, from the stored moment.
    struct LastPracticedLine {
        std::string Text;
        bool TooLongAgo = false;
        bool Never = false;
    };
    static LastPracticedLine DescribeLastPracticed(const std::string& stored,
                                                   std::chrono::system_clock::time_point now);
    static std::string LastPracticedKey(std::string_view category) {
        return "last_practiced_fc_" + std::string(category);
    }
    /// A deck's moment is stored under its name in the first language that the content gives it, which a change of
    /// language leaves alone; a moment stored earlier under its name in another language is read too.
    static std::string StoredLastPracticed(const LocalizedString& category);

    void SetCategory(const std::string& name);
    /// Takes the name that the deck's category has in the language chosen now.
    void FollowLanguage();
    void OnClickBackground();
    void OnClickPlayAll() { OnPlayCategory.Invoke(this, true); }
    void OnClickPlayPracticeMore() { OnPlayCategory.Invoke(this, false); }
    void HideOverlay();
    /// Stores that a pass of the deck has ended now.
    void Complete();

    const std::string& CategoryName() const { return categoryName; }
    /// The deck's name in the first language of the content: what its moment is stored under.
    std::string StoredName() const;
    int PracticeMoreNum() const { return practiceMoreNum; }
    int KnowNum() const { return knowNum; }
    bool KnowAll() const { return practiceMoreNum == 0; }
    bool KnowNone() const { return knowNum == 0; }
    Color CategoryColor() const { return categoryColor; }
    void SetCategoryColor(Color value) { categoryColor.Set(value); }
    const std::string& LastPracticed() const { return lastPracticed; }
    /// White, or the warning colour when it was never practised or too long ago.
    Color LastPracticedColor() const { return lastPracticedColor; }
    bool ShowLastPracticedWarning() const { return showLastPracticedWarning; }
    bool IsShowingOverlay() const { return isShowingOverlay; }
    const std::vector<std::shared_ptr<Article>>& Articles() const { return articles; }

    FlashcardCategoryEngineEvent OnShowOverlay;
    PlayFlashcardCategoryEngineEvent OnPlayCategory;

private:
    Ref<CanvasGroup> overlay;
    Color tooLongSincePracticedColor = Color::FromBytes(255, 233, 168);
    Tween overlayFade;
    std::vector<std::shared_ptr<Article>> articles;
    StringObservable categoryName{this, "CategoryName"};
    IntObservable practiceMoreNum{this, "PracticeMoreNum", 0, {"KnowAll"}};
    IntObservable knowNum{this, "KnowNum", 0, {"KnowNone"}};
    ColorObservable categoryColor{this, "CategoryColor"};
    StringObservable lastPracticed{this, "LastPracticed"};
    ColorObservable lastPracticedColor{this, "LastPracticedColor", Color::White()};
    BoolObservable showLastPracticedWarning{this, "ShowLastPracticedWarning"};
    BoolObservable isShowingOverlay{this, "IsShowingOverlay"};
};

/// The page "FlashcardsFrontPage": a deck for each wiki category, in colours that stay the same from visit to visit.
class FlashcardsFrontPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<FlashcardsFrontPage>& type);

    static float Remap(float value, float from1, float to1, float from2, float to2);

    void ShowHelp();
    void HideHelp();
    const std::vector<Ref<FlashcardCategory>>& Categories() const { return categories; }
    bool IsEmpty() const { return isEmpty; }
    /// The open deck's two ways to play close first, as a tap beside them would.
    bool CloseOwnSheet() override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void InitailizeCategories();
    void ShowOverlay(FlashcardCategory* category);
    void PlayCategory(FlashcardCategory* category, bool all);

    Ref<RectTransform> categoriesParent;
    Ref<FlashcardCategory> categoryTemplate;
    Ref<FlashcardsPlayPage> playPage;
    Color colorFrom = Color(0.14f, 0.28f, 0.78f);
    Color colorTo = Color(0.07f, 0.47f, 0.29f);
    int seed = 4040;
    std::vector<Ref<FlashcardCategory>> categories;
    Ref<FlashcardCategory> activeCategory;
    BoolObservable isEmpty{this, "IsEmpty", true};
};

}  // namespace Praxim
