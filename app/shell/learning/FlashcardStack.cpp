/*
 * Deals articles as cards and plays them one at a time. SetArticles makes the first card active
 * and queues the rest in flashcardStack, with the next one at the front. Drag events of the active
 * card lead to Decide, which sends it flying; when the flight ends the card raises OnRemove, and
 * PullNextCard brings up the next one. cardAmount counts the cards still in the deck, including
 * the active one and one on its way back into the queue.
 */
#include "app/shell/learning/FlashcardStack.h"

#include <algorithm>

#include "app/shell/learning/FlashcardsPlayPage.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/wiki/Article.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/ui/effects/UIParticleEffectController.h"

namespace Praxim {
namespace {

constexpr float CardMove = 0.3f;
constexpr float HintFade = 0.2f;
/// A hint never fades away entirely while a card is held.
constexpr float HintFloor = 0.05f;
/// The angry face rises from a little above the middle of its hint.
constexpr float AngryFaceLift = 50;

}  // namespace

void FlashcardStack::Describe(TypeBuilder<FlashcardStack>& type) {
    type.Base<Component>()
        .Field("cardContainer", &FlashcardStack::cardContainer)
        .Field("stackContainer", &FlashcardStack::stackContainer)
        .Field("cardTemplate", &FlashcardStack::cardTemplate)
        .Field("distanceBetweenCards", &FlashcardStack::distanceBetweenCards)
        .Field("knowCanvasGroup", &FlashcardStack::knowCanvasGroup)
        .Field("dontKnowCanvasGroup", &FlashcardStack::dontKnowCanvasGroup)
        .Field("knowLimit", &FlashcardStack::knowLimit)
        .Field("dontKnowLimit", &FlashcardStack::dontKnowLimit)
        .Field("colors", &FlashcardStack::colors)
        .Field("FlashCardAmountUpdated", &FlashcardStack::FlashCardAmountUpdated)
        .Field("FlashCardEmpty", &FlashcardStack::FlashCardEmpty)
        .Method("FadeOutHints", &FlashcardStack::FadeOutHints);
}

// Raises the amount before the empty signal, so listeners hear of zero first. Each call that sets
// zero raises FlashCardEmpty again.
void FlashcardStack::SetCardAmount(int value) {
    cardAmount = value;
    FlashCardAmountUpdated.Invoke(cardAmount);
    if (cardAmount == 0) FlashCardEmpty.Invoke();
}

void FlashcardStack::SetArticles(const std::vector<std::shared_ptr<Article>>& articles) {
    // Written to the field directly, so that dropping the old deck does not announce it as empty.
    cardAmount = 0;
    for (const Ref<Flashcard>& card : flashcardStack) {
        if (card) card->Object().Destroy();
    }
    flashcardStack.clear();
    if (activeFlashcard) activeFlashcard->Object().Destroy();
    activeFlashcard = nullptr;

    for (const std::shared_ptr<Article>& article : articles) {
        if (!article || !article->Elements.empty()) continue;
        SetCardAmount(cardAmount + 1);
        const Ref<Flashcard> card = Instantiate(cardTemplate, stackContainer ? &stackContainer->Object() : nullptr);
        card->SetArticle(article);
        if (!colors.empty()) card->SetCardColor(colors[static_cast<size_t>(RandomHelper::RandomIndexFor(colors))]);
        // The first card becomes active and the rest queue in order: of A, B and C, A is in play,
        // B waits at 0 and C at -40 with the default distance.
        if (activeFlashcard) {
            AddToStack(card, true);
        } else {
            MakeActive(card, true);
        }
    }
}

// Moves the three listeners from the previous card to this one. They are removed first even when
// both are the same card, as when the last card comes straight back; otherwise its events would
// arrive twice.
void FlashcardStack::MakeActive(const Ref<Flashcard>& card, bool instant) {
    if (activeFlashcard) {
        activeFlashcard->OnRemove.RemoveListener({this, &FlashcardStack::PullNextCard});
        activeFlashcard->OnEndDrag.RemoveListener({this, &FlashcardStack::OnCardEndDrag});
        activeFlashcard->OnDrag.RemoveListener({this, &FlashcardStack::OnCardDrag});
    }
    activeFlashcard = card;
    if (cardContainer) card->Object().SetParent(&cardContainer->Object());
    RectTransform& rect = card->GetRectTransform();
    if (instant) {
        rect.SetAnchoredPosition({0, 0});
    } else {
        Tweens::AnchoredPosition(rect, {0, 0}, CardMove);
    }
    // Clears the removing mark left by Know, without which a returning card would ignore drags.
    card->SetActive(true);
    card->OnRemove.AddListener({this, &FlashcardStack::PullNextCard});
    card->OnEndDrag.AddListener({this, &FlashcardStack::OnCardEndDrag});
    card->OnDrag.AddListener({this, &FlashcardStack::OnCardDrag});
}

void FlashcardStack::AddToStack(const Ref<Flashcard>& card, bool instant) {
    if (stackContainer) {
        card->Object().SetParent(&stackContainer->Object());
        card->Object().SetAsLastSibling();
    }
    // The slot comes from the queue's size before the card is pushed, so the third waiting card
    // lies at -80 for a distance of 40.
    const Vector2 slot(0, -distanceBetweenCards * static_cast<float>(flashcardStack.size()));
    if (instant) {
        card->GetRectTransform().SetAnchoredPosition(slot);
    } else {
        Tweens::AnchoredPosition(card->GetRectTransform(), slot, CardMove);
    }
    flashcardStack.push_back(card);
    card->SetActive(false);
}

void FlashcardStack::OnCardDrag() {
    if (!activeFlashcard || activeFlashcard->IsRemoving()) return;
    const float x = activeFlashcard->X();
    // Each hint grows with the way to its own limit. At x = 100 with limits 200 and -200 the know
    // hint gets 0.5, while the other gets -0.5, raised to the floor.
    if (knowCanvasGroup) knowCanvasGroup->SetAlpha(std::clamp(x / knowLimit, HintFloor, 1.0f));
    if (dontKnowCanvasGroup) dontKnowCanvasGroup->SetAlpha(std::clamp(x / dontKnowLimit, HintFloor, 1.0f));
    if (x > knowLimit) {
        Decide(true);
    } else if (x < dontKnowLimit) {
        Decide(false);
    }
}

void FlashcardStack::OnCardEndDrag() {
    if (activeFlashcard && !activeFlashcard->IsRemoving()) {
        const float x = activeFlashcard->X();
        // A release needs only half the way: at 120 of 200 the card counts as known, at 80 it
        // glides back. The card started its tween home before raising this event, and Know
        // replaces that tween.
        if (x > knowLimit * 0.5f) {
            Decide(true);
        } else if (x < dontKnowLimit * 0.5f) {
            Decide(false);
        }
    }
    FadeOutHints();
}

// Callers check first that there is an active card not yet leaving. Know sets the leaving mark, so
// later drag events cannot decide the card twice.
void FlashcardStack::Decide(bool know) {
    AudioManager::Instance().PlayClipByName(know ? "Correct" : "ModuleSwoop");
    activeFlashcard->Know(know);
    const Ref<CanvasGroup>& hint = know ? knowCanvasGroup : dontKnowCanvasGroup;
    if (hint) {
        const Rect place = RectTransformExtensions::GetScreenRect(hint->GetRectTransform());
        const Vector2 at =
            know ? Vector2(place.Max().x, place.Center().y) : Vector2(place.Min().x, place.Center().y + AngryFaceLift);
        UIParticleEffectController::Instance().SpawnPredefinedAt(know ? "HappySmiley" : "AngrySmiley", at);
    }
    FadeOutHints();
}

void FlashcardStack::FadeOutHints() {
    if (knowCanvasGroup) Tweens::Fade(*knowCanvasGroup, 0, HintFade);
    if (dontKnowCanvasGroup) Tweens::Fade(*dontKnowCanvasGroup, 0, HintFade);
}

void FlashcardStack::PullNextCard() {
    // Kept apart because MakeActive overwrites activeFlashcard.
    const Ref<Flashcard> removed = activeFlashcard;
    if (!removed) return;
    const bool known = removed->HasLearned();
    if (flashcardStack.empty() && !known) {
        // The last card, still to practise, comes straight back.
        MakeActive(removed, false);
        return;
    }
    if (!flashcardStack.empty()) {
        const Ref<Flashcard> next = flashcardStack.front();
        flashcardStack.erase(flashcardStack.begin());
        MakeActive(next, false);
    }
    // With the front card gone, the others move up one slot, the one at -40 to 0.
    for (size_t i = 0; i < flashcardStack.size(); ++i) {
        Tweens::AnchoredPosition(flashcardStack[i]->GetRectTransform(),
                                 {0, -distanceBetweenCards * static_cast<float>(i)}, CardMove);
    }
    // The wait lets the others finish moving up before the removed card joins the back. Only a
    // known card lowers the amount, and the last of them raises FlashCardEmpty.
    Execute::Delayed(CardMove, {this, [this, removed, known] {
                                    if (!removed) return;
                                    if (known) {
                                        SetCardAmount(cardAmount - 1);
                                        removed->Object().Destroy();
                                    } else {
                                        AddToStack(removed, false);
                                    }
                                }});
}

}  // namespace Praxim
