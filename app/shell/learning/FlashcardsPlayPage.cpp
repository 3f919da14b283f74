/*
 * Plays one deck card by card and shows how much of it the learner knows. StartPlaying picks the
 * articles and ShowNext deals them; drags and buttons meet in KnowActiveFlashcard, whose call to
 * Know stores the answer and sends the card away. The end of the flight raises OnRemove, where the
 * page counts the card and calls ShowNext again, until the list runs out and the replay panel
 * appears. Flashcard handles a single card and reports through events, so FlashcardStack can use
 * it too.
 */
#include "app/shell/learning/FlashcardsPlayPage.h"

#include <algorithm>
#include <cmath>

#include "app/shell/learning/FlashcardsFrontPage.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Format.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/events/PointerData.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/pointer/EventExposers.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

constexpr float ReplayFade = 0.5f;
constexpr float CardMove = 0.3f;
constexpr float HalfTurn = 0.15f;
/// Where a card flies to when it leaves, and where the next one comes from.
constexpr float FlyOff = 1300;
constexpr float DealFrom = -1500;

template <class T>
const T* FirstOf(const WikiElements& elements) {
    for (const auto& element : elements) {
        if (const auto* found = dynamic_cast<const T*>(element.get())) return found;
    }
    return nullptr;
}

}  // namespace

void Flashcard::Describe(TypeBuilder<Flashcard>& type) {
    type.Base<ObservableBehaviour>()
        .Field("canvasGroupFront", &Flashcard::canvasGroupFront)
        .Field("canvasGroupBack", &Flashcard::canvasGroupBack)
        .Property("Title", &Flashcard::Title)
        .Property("Content", &Flashcard::Content)
        .Property("Content1", &Flashcard::Content1)
        .Property("Content2", &Flashcard::Content2)
        .Property("ContentSprite", &Flashcard::ContentSprite)
        .Property("TitleSprite", &Flashcard::TitleSprite)
        .Property("HasImage", &Flashcard::HasImage)
        .Property("HasTitleImage", &Flashcard::HasTitleImage)
        .Property("ShowSingleText", &Flashcard::ShowSingleText)
        .Property("ShowDualText", &Flashcard::ShowDualText)
        .Property("CardColor", &Flashcard::CardColor)
        .Property("ImportantAlpha", &Flashcard::ImportantAlpha)
        .Method("OnTurnClicked", &Flashcard::OnTurnClicked)
        .Method("ToggleLike", &Flashcard::ToggleLike);
}

// Fills a new card, and again the same card when the language changes. The flags are only switched
// on here, which fits both uses because the article stays the same. The article must not be null.
void Flashcard::SetArticle(std::shared_ptr<Praxim::Article> shown) {
    article = std::move(shown);
    Object().SetName("Card:" + article->ResourceId);
    if (const auto* image = FirstOf<WikiElementImage>(article->TitleElements)) {
        // The flag does not wait for the sprite, which comes through the callback. A card with a
        // title image gets no text title.
        hasTitleImage.Set(true);
        VersionedSprite::Get(image->ImageName,
                             {this, [this](const std::shared_ptr<Sprite>& sprite) { titleSprite.Set(sprite); }});
    } else {
        title.Set(article->Title.Value());
    }
    if (const auto* image = FirstOf<WikiElementImage>(article->Elements)) {
        hasImage.Set(true);
        VersionedSprite::Get(image->ImageName,
                             {this, [this](const std::shared_ptr<Sprite>& sprite) { contentSprite.Set(sprite); }});
        // An image in the body wins over its texts, so neither text flag is set.
        return;
    }
    std::vector<std::string> texts;
    for (const auto& element : article->Elements) {
        if (const auto* text = dynamic_cast<const WikiElementText*>(element.get())) texts.push_back(text->Text);
    }
    // Two or more texts fill both fields, and a third is left out. With one, the single field
    // takes it; with none, it takes the article's own Text, as for the articles without elements
    // that FlashcardStack deals.
    if (texts.size() >= 2) {
        showDualText.Set(true);
        content1.Set(texts[0]);
        content2.Set(texts[1]);
    } else {
        showSingleText.Set(true);
        content.Set(texts.empty() ? article->Text.Value() : texts.front());
    }
}

float Flashcard::X() const {
    return Object().GetRectTransform().AnchoredPosition().x;
}

// Only an active card has a drag relay, so a waiting card cannot be moved. Either call clears
// isRemoving, which lets a card that has flown off be used again.
void Flashcard::SetActive(bool active) {
    isRemoving = false;
    if (active) {
        hasPeeked = false;
        if (!dragRelay) {
            dragRelay = Object().AddComponent<DragEventExposer>();
            dragRelay->OnBeginDrag().Subscribe({this, &Flashcard::BeginDrag});
            dragRelay->OnDrag().Subscribe({this, &Flashcard::Drag});
            dragRelay->OnEndDrag().Subscribe({this, &Flashcard::EndDrag});
        }
    } else if (dragRelay) {
        dragRelay->Destroy();
        dragRelay = nullptr;
    }
}

void Flashcard::BeginDrag(const PointerData& pointer) {
    RectTransform& rect = Object().GetRectTransform();
    const Quaternion rotation = rect.LocalRotation();
    // The grab point is measured with the rotation taken off, because Drag subtracts it in the
    // parent's upright space; a tilted or turned card would give a skewed offset. The rotation is
    // put back at once.
    rect.SetLocalEulerAngles({0, 0, 0});
    relativeGrabPosition = Vector2(rect.InverseTransformPoint({pointer.PressPosition, 0}));
    rect.SetLocalRotation(rotation);
    OnStartDrag.Invoke();
}

void Flashcard::Drag(const PointerData& pointer) {
    if (isRemoving) return;
    RectTransform& rect = Object().GetRectTransform();
    moving.Kill();
    const Ref<SceneObject> parent = Object().Parent();
    const Vector2 point =
        parent ? Vector2(parent->GetRectTransform().InverseTransformPoint({pointer.Position, 0})) : pointer.Position;
    // Keeps the grabbed spot under the pointer: held 30 to the right of its origin with the
    // pointer at 100, the card goes to 70.
    rect.SetAnchoredPosition(point - relativeGrabPosition);
    // A tilt of a degree for every ten units away from the middle, mirrored on the back.
    rect.SetLocalEulerAngles({0, RestingY(), X() / -500 * (isTurned ? -50.0f : 50.0f)});
    // Raised last, since the listeners read X and may call Know, whose flight must not be
    // overwritten by the position set above.
    OnDrag.Invoke();
}

// The tween home must start before the event. If a listener decides the card, Know kills that
// tween and starts the flight; in the other order the flight would be killed, and with it the step
// to RemoveCard. The event is raised for a leaving card too, which FlashcardStack needs to fade
// its hints.
void Flashcard::EndDrag(const PointerData&) {
    if (!isRemoving) {
        RectTransform& rect = Object().GetRectTransform();
        moving.Kill();
        moving = Tweens::AnchoredPosition(rect, {0, 0}, CardMove);
        MoveToNormalRotation();
    }
    OnEndDrag.Invoke();
}

void Flashcard::DealIn() {
    RectTransform& rect = Object().GetRectTransform();
    rect.SetAnchoredPosition({0, DealFrom});
    moving.Kill();
    moving = Tweens::AnchoredPosition(rect, {0, 0}, CardMove).SetEase(Ease::OutQuad);
}

// Takes away the tilt but keeps the side that is up. It uses its own tween, so the card can
// straighten while it moves.
void Flashcard::MoveToNormalRotation() {
    turning.Kill();
    turning = Tweens::LocalRotate(Object().GetRectTransform(), Vector3{0, RestingY(), 0}, CardMove);
}

void Flashcard::OnTurnClicked() {
    // A drag that ends on the card is no tap.
    if (isRemoving || std::abs(X()) > 1) return;
    Turn();
}

void Flashcard::Turn() {
    hasPeeked = true;
    // Flipped before the sequence is built, because RestingY is read while building it and
    // ShowFace runs in its middle.
    isTurned = !isTurned;
    RectTransform& rect = Object().GetRectTransform();
    turning.Kill();
    // The faces swap at 90 degrees, where the card is edge-on and the change cannot be seen. Both
    // halves together take 0.3.
    turning = Tweens::NewSequence(&rect)
                  .Append(Tweens::LocalRotate(rect, Vector3{0, 90, 0}, HalfTurn).SetEase(Ease::InQuad))
                  .AppendCallback({this, &Flashcard::ShowFace})
                  .Append(Tweens::LocalRotate(rect, Vector3{0, RestingY(), 0}, HalfTurn).SetEase(Ease::OutQuad));
}

void Flashcard::ShowFace() {
    if (canvasGroupFront) canvasGroupFront->SetAlpha(isTurned ? 0 : 1);
    if (canvasGroupBack) canvasGroupBack->SetAlpha(isTurned ? 1 : 0);
}

// The answer goes to the article before the flight, so it is kept even if the card is destroyed on
// the way. isRemoving then blocks drags, turns and a second decision, and hasLearned tells the
// OnRemove listener the outcome.
void Flashcard::Know(bool know) {
    article->SetKnow(know);
    isRemoving = true;
    hasLearned = know;
    moving.Kill();
    moving = Tweens::AnchoredPosition(Object().GetRectTransform(), {know ? FlyOff : -FlyOff, 0}, CardMove)
                 .OnComplete({this, &Flashcard::RemoveCard});
}

void Flashcard::RemoveCard() {
    // FlashcardStack brings the same card back, so it has to show its front again. OnRemove comes
    // after this, because a listener may destroy the card, as ShowNext does.
    if (isTurned) {
        isTurned = false;
        ShowFace();
        Object().GetRectTransform().SetLocalEulerAngles({0, 0, 0});
    }
    OnRemove.Invoke();
}

void FlashcardsPlayPage::Describe(TypeBuilder<FlashcardsPlayPage>& type) {
    type.Base<QuizPage>()
        .Field("practiceMoreColor", &FlashcardsPlayPage::practiceMoreColor)
        .Field("knowColor", &FlashcardsPlayPage::knowColor)
        .Field("replayPanelCanvasGroup", &FlashcardsPlayPage::replayPanelCanvasGroup)
        .Field("cardTemplate", &FlashcardsPlayPage::cardTemplate)
        .Field("flashcardAnchor", &FlashcardsPlayPage::flashcardAnchor)
        .Field("knowStack", &FlashcardsPlayPage::knowStack)
        .Field("practiceMoreStack", &FlashcardsPlayPage::practiceMoreStack)
        .Field("knowLimit", &FlashcardsPlayPage::knowLimit)
        .Field("dontKnowLimit", &FlashcardsPlayPage::dontKnowLimit)
        .Field("oneCardImage", &FlashcardsPlayPage::oneCardImage)
        .Field("tenCardsImage", &FlashcardsPlayPage::tenCardsImage)
        .Property("PracticeMoreCount", &FlashcardsPlayPage::PracticeMoreCount)
        .Property("KnowCount", &FlashcardsPlayPage::KnowCount)
        .Property("KnowAllOrNone", &FlashcardsPlayPage::KnowAllOrNone)
        .Property("Progress", &FlashcardsPlayPage::Progress)
        .Property("CategoryName", &FlashcardsPlayPage::CategoryName)
        .Property("KnowString", &FlashcardsPlayPage::KnowString)
        .Property("ShowButtons", &FlashcardsPlayPage::ShowButtons)
        .Property("ShowProgress", &FlashcardsPlayPage::ShowProgress)
        .Property("IsFinished", &FlashcardsPlayPage::IsFinished)
        .Method("PlayAgain", &FlashcardsPlayPage::PlayAgain)
        .Method("GoBack", &FlashcardsPlayPage::GoBack)
        .Method("KnowActiveFlashcard", &FlashcardsPlayPage::KnowActiveFlashcard);
}

void FlashcardsPlayPage::StartPlaying(Ref<FlashcardCategory> category, bool all) {
    showButtons.Set(true);
    showProgress.Set(true);
    isFinished.Set(false);
    if (replayPanelCanvasGroup) {
        replayFade.Kill();
        replayFade = Tweens::Fade(*replayPanelCanvasGroup, 0, ReplayFade);
        replayPanelCanvasGroup->SetBlocksRaycasts(false);
    }
    knowCount.Set(0);
    practiceMoreCount.Set(0);
    ClearStack(knowStack);
    ClearStack(practiceMoreStack);

    currentCategory = std::move(category);
    categoryName.Set(currentCategory->CategoryName());
    const std::vector<std::shared_ptr<Article>> inCategory = Wiki::Data().GetArticlesInCategory(CategoryName());
    numArticlesInCategory = static_cast<int>(inCategory.size());
    articles.clear();
    std::ranges::copy_if(inCategory, std::back_inserter(articles),
                         [all](const auto& article) { return all || !article->Know(); });
    // Cards left out because they are known go to the known stack at once. With 12 in the category
    // and 9 to practise, KnowCount starts at 3, so the final percentage covers the whole category.
    for (size_t known = articles.size(); known < inCategory.size(); ++known) AddToKnowStack();
    // ShowNext adds one before it reads, so the first card is index 0. If nothing is left to play,
    // it ends the pass right away.
    currentIndex = -1;
    ShowNext();
}

void FlashcardsPlayPage::PlayAgain(bool all) {
    if (currentCategory) StartPlaying(currentCategory, all);
}

void FlashcardsPlayPage::GoBack() {
    if (currentFlashcard) currentFlashcard->Object().Destroy();
    currentFlashcard = nullptr;
    QuizGUI::Instance().GoBack();
}

void FlashcardsPlayPage::OnActivated() {
    // A new pass, which the front page starts right after showing this page, deals its own card.
    Execute::OnEndOfFrame({this, &FlashcardsPlayPage::ResumePass});
}

void FlashcardsPlayPage::OnDeactivated() {
    // A card still flying off would deal the next one after the learner has gone, from a deck that the front page may
    // have made anew. One not yet decided is dealt again on return.
    if (!currentFlashcard) return;
    // ShowNext will add this one back: an undecided card 4 becomes 3 here and 4 on return. A card
    // already leaving has its answer stored and is not dealt again.
    if (!currentFlashcard->IsRemoving()) --currentIndex;
    currentFlashcard->Object().Destroy();
    currentFlashcard = nullptr;
}

void FlashcardsPlayPage::ResumePass() {
    // Deals only into an unfinished pass without a card. A pass started in the same frame already
    // has one and must not skip ahead.
    if (IsActiveAndEnabled() && currentCategory && !isFinished && !currentFlashcard) ShowNext();
}

void FlashcardsPlayPage::ShowNext() {
    if (currentFlashcard) currentFlashcard->Object().Destroy();
    currentFlashcard = nullptr;
    ++currentIndex;
    if (currentIndex >= static_cast<int>(articles.size())) {
        currentCategory->Complete();
        if (replayPanelCanvasGroup) {
            replayFade.Kill();
            replayFade = Tweens::Fade(*replayPanelCanvasGroup, 1, ReplayFade);
            replayPanelCanvasGroup->SetBlocksRaycasts(true);
        }
        showButtons.Set(false);
        showProgress.Set(false);
        ShowKnown();
        knowAllOrNone.Set(KnowCount() == 0 || PracticeMoreCount() == 0);
        isFinished.Set(true);
        return;
    }
    const Ref<Flashcard> card = Instantiate(cardTemplate, flashcardAnchor->Object());
    card->SetArticle(articles[static_cast<size_t>(currentIndex)]);
    card->SetCardColor(currentCategory->CategoryColor());
    card->SetActive(true);
    card->OnStartDrag.AddListener({this, &FlashcardsPlayPage::OnFlashcardStartDrag});
    card->OnDrag.AddListener({this, &FlashcardsPlayPage::OnFlashcardDrag});
    card->OnEndDrag.AddListener({this, &FlashcardsPlayPage::OnFlashcardEndDrag});
    card->OnRemove.AddListener({this, &FlashcardsPlayPage::OnFlashcardRemoved});
    card->DealIn();
    currentFlashcard = card;
    ShowCardsLeft();
}

void FlashcardsPlayPage::ShowCardsLeft() {
    // Counts the card on show too: of 10 cards the first reads 10 and the last 1.
    progress.Set(Format(Texts::Get("lbl_flashcards_left"), static_cast<int>(articles.size()) - currentIndex));
}

void FlashcardsPlayPage::ShowKnown() {
    // Whole-number division rounds down, so 2 of 3 gives 66, and 199 of 200 still gives 99. An
    // empty category gives 100 instead of dividing by zero.
    const int percent = numArticlesInCategory == 0 ? 100 : KnowCount() * 100 / numArticlesInCategory;
    knowString.Set(Format(Texts::Get("lbl_you_know"), percent));
}

void FlashcardsPlayPage::OnCreated() {
    // The wiki takes the new language's wording in the same call, so the page reads it once the frame is over.
    App::State::Events::OnLanguageChanged().Subscribe(
        {this, [this](const std::string&) { Execute::OnEndOfFrame({this, &FlashcardsPlayPage::FollowLanguage}); }});
}

void FlashcardsPlayPage::FollowLanguage() {
    if (!currentCategory) return;
    // The deck is found by its name, so that playing it again finds its cards in the new language too.
    currentCategory->FollowLanguage();
    categoryName.Set(currentCategory->CategoryName());
    if (isFinished) return ShowKnown();
    if (currentIndex < 0 || currentIndex >= static_cast<int>(articles.size())) return;
    ShowCardsLeft();
    if (currentFlashcard) currentFlashcard->SetArticle(articles[static_cast<size_t>(currentIndex)]);
}

void FlashcardsPlayPage::OnFlashcardDrag() {
    if (!currentFlashcard || currentFlashcard->IsRemoving()) return;
    if (currentFlashcard->X() > knowLimit)
        KnowActiveFlashcard(true);
    else if (currentFlashcard->X() < dontKnowLimit)
        KnowActiveFlashcard(false);
}

void FlashcardsPlayPage::OnFlashcardEndDrag() {
    if (!currentFlashcard || currentFlashcard->IsRemoving()) return;
    // On release half the limit is enough: with 200, a card let go at 120 counts as known.
    if (currentFlashcard->X() > knowLimit * 0.5f)
        KnowActiveFlashcard(true);
    else if (currentFlashcard->X() < dontKnowLimit * 0.5f)
        KnowActiveFlashcard(false);
}

// Buttons and drags both end here, so the check also stops a second press during the flight.
void FlashcardsPlayPage::KnowActiveFlashcard(bool know) {
    if (!currentFlashcard || currentFlashcard->IsRemoving()) return;
    currentFlashcard->MoveToNormalRotation();
    AudioManager::Instance().PlayClipByName(know ? "Correct" : "ModuleSwoop");
    currentFlashcard->Know(know);
}

void FlashcardsPlayPage::OnFlashcardRemoved() {
    if (!currentFlashcard) return;
    if (currentFlashcard->HasLearned()) {
        AddToKnowStack();
    } else {
        AddToPracticeMoreStack();
    }
    ShowNext();
}

void FlashcardsPlayPage::ClearStack(const Ref<RectTransform>& stack) {
    if (!stack) return;
    for (const Ref<SceneObject>& child : stack->Object().Children()) child->Destroy();
}

// Draws the count as tens and single cards: 23 shows two pictures of ten and three of one. The
// count grows even when there is no stack to draw on.
void FlashcardsPlayPage::AddToStack(IntObservable& count, const Ref<RectTransform>& stack, Color color) {
    count.Set(count + 1);
    if (!stack) return;
    Ref<Image> image;
    if (count % 10 != 0) {
        image = Instantiate(oneCardImage, stack->Object());
    } else {
        // Ten single cards become one picture of ten: the nine before this one go.
        std::vector<Ref<SceneObject>> children = stack->Object().Children();
        for (size_t removed = 0; removed < 9 && removed < children.size(); ++removed)
            children[removed]->DestroyImmediate();
        image = Instantiate(tenCardsImage, stack->Object());
    }
    image->SetColor(color);
    // New pictures go to the front of the children, so the nine newest, all singles, come first
    // when the tenth arrives, and older tens stay behind them.
    image->Object().SetAsFirstSibling();
}

}  // namespace Praxim
