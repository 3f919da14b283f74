#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/EngineEvent.h"
#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Article;
class CanvasGroup;
class DragEventExposer;
class FlashcardCategory;
class Image;
struct PointerData;

/// One card: the article's title on the front and its content on the back. It is dragged to either side, and turned
/// by a tap.
class Flashcard final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<Flashcard>& type);

    void SetArticle(std::shared_ptr<Praxim::Article> shown);
    void SetActive(bool active);
    void Turn();
    void OnTurnClicked();
    /// Marks the article known or not, and sends the card off to that side.
    void Know(bool know);
    /// Comes up from below the screen into its place; a drag takes over at once.
    void DealIn();
    void MoveToNormalRotation();
    void RemoveCard();
    /// Liking a card is not offered; the button may be wired, and does nothing.
    void ToggleLike() {}

    const std::string& Title() const { return title; }
    const std::string& Content() const { return content; }
    const std::string& Content1() const { return content1; }
    const std::string& Content2() const { return content2; }
    const std::shared_ptr<Sprite>& ContentSprite() const { return contentSprite; }
    const std::shared_ptr<Sprite>& TitleSprite() const { return titleSprite; }
    bool HasImage() const { return hasImage; }
    bool HasTitleImage() const { return hasTitleImage; }
    bool ShowSingleText() const { return showSingleText; }
    bool ShowDualText() const { return showDualText; }
    Color CardColor() const { return cardColor; }
    /// Bound by the card's faces and never set: no article is marked important.
    float ImportantAlpha() const { return importantAlpha; }
    void SetCardColor(Color value) { cardColor.Set(value); }
    bool IsRemoving() const { return isRemoving; }
    bool HasLearned() const { return hasLearned; }
    bool HasPeeked() const { return hasPeeked; }
    float X() const;
    const std::shared_ptr<Praxim::Article>& Article() const { return article; }

    EngineEvent<> OnRemove, OnStartDrag, OnEndDrag, OnDrag;

private:
    void BeginDrag(const PointerData& pointer);
    void Drag(const PointerData& pointer);
    void EndDrag(const PointerData& pointer);
    float RestingY() const { return isTurned ? 180.0f : 0.0f; }
    void ShowFace();

    Ref<CanvasGroup> canvasGroupFront;
    Ref<CanvasGroup> canvasGroupBack;
    Ref<DragEventExposer> dragRelay;
    Vector2 relativeGrabPosition{};
    bool isTurned = false;
    bool isRemoving = false;
    bool hasLearned = false;
    bool hasPeeked = false;
    Tween moving, turning;
    std::shared_ptr<Praxim::Article> article;

    StringObservable title{this, "Title"};
    StringObservable content{this, "Content"};
    StringObservable content1{this, "Content1", "Content1"};
    StringObservable content2{this, "Content2", "Content2"};
    SpriteObservable contentSprite{this, "ContentSprite"};
    SpriteObservable titleSprite{this, "TitleSprite"};
    BoolObservable hasImage{this, "HasImage"};
    BoolObservable hasTitleImage{this, "HasTitleImage"};
    BoolObservable showSingleText{this, "ShowSingleText"};
    BoolObservable showDualText{this, "ShowDualText"};
    ColorObservable cardColor{this, "CardColor"};
    FloatObservable importantAlpha{this, "ImportantAlpha"};
};

/// The page "FlashcardsPlayPage": a pass through a deck, one card at a time, onto a pile of known cards and a pile to
/// practise more, and then how much of the deck the learner knows.
class FlashcardsPlayPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<FlashcardsPlayPage>& type);

    void StartPlaying(Ref<FlashcardCategory> category, bool all);
    void PlayAgain(bool all);
    void GoBack();
    void KnowActiveFlashcard(bool know);

    int PracticeMoreCount() const { return practiceMoreCount; }
    int KnowCount() const { return knowCount; }
    bool KnowAllOrNone() const { return knowAllOrNone; }
    const std::string& Progress() const { return progress; }
    const std::string& CategoryName() const { return categoryName; }
    const std::string& KnowString() const { return knowString; }
    bool ShowButtons() const { return showButtons; }
    bool ShowProgress() const { return showProgress; }
    bool IsFinished() const { return isFinished; }
    const std::vector<std::shared_ptr<Article>>& Articles() const { return articles; }
    Ref<Flashcard> CurrentFlashcard() const { return currentFlashcard; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    /// The deck's name, the count of cards left or what is known at the end, and the card on the table, in the
    /// language chosen now.
    void FollowLanguage();
    void ShowCardsLeft();
    void ShowKnown();
    void ResumePass();
    void ShowNext();
    void OnFlashcardDrag();
    void OnFlashcardEndDrag();
    /// A card taken up decides nothing yet.
    void OnFlashcardStartDrag() {}
    void OnFlashcardRemoved();
    void AddToKnowStack() { AddToStack(knowCount, knowStack, knowColor); }
    void AddToPracticeMoreStack() { AddToStack(practiceMoreCount, practiceMoreStack, practiceMoreColor); }
    void AddToStack(IntObservable& count, const Ref<RectTransform>& stack, Color color);
    void ClearStack(const Ref<RectTransform>& stack);

    Color practiceMoreColor = Color(0.75f, 0.17f, 0.23f);
    Color knowColor = Color(0.07f, 0.47f, 0.29f);
    Ref<CanvasGroup> replayPanelCanvasGroup;
    Ref<Flashcard> cardTemplate;
    Ref<RectTransform> flashcardAnchor;
    Ref<RectTransform> knowStack;
    Ref<RectTransform> practiceMoreStack;
    float knowLimit = 250;
    float dontKnowLimit = -250;
    Ref<Image> oneCardImage;
    Ref<Image> tenCardsImage;

    int currentIndex = -1;
    Ref<Flashcard> currentFlashcard;
    Ref<FlashcardCategory> currentCategory;
    int numArticlesInCategory = 0;
    std::vector<std::shared_ptr<Article>> articles;
    Tween replayFade;
    IntObservable practiceMoreCount{this, "PracticeMoreCount"};
    IntObservable knowCount{this, "KnowCount"};
    BoolObservable knowAllOrNone{this, "KnowAllOrNone"};
    StringObservable progress{this, "Progress"};
    StringObservable categoryName{this, "CategoryName"};
    StringObservable knowString{this, "KnowString"};
    BoolObservable showButtons{this, "ShowButtons"};
    BoolObservable showProgress{this, "ShowProgress"};
    BoolObservable isFinished{this, "IsFinished"};
};

}  // namespace Praxim
