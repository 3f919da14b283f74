#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class Article;
class CanvasGroup;
class Flashcard;

/// A deck on its own: the cards wait in a fanned stack, the top one is swiped right when known and left to practise
/// it more, and a card to practise more goes to the back of the stack until every card is known. Hints on either side
/// light up as a card nears them.
class FlashcardStack final : public Component {
public:
    static void Describe(TypeBuilder<FlashcardStack>& type);

    /// Deals a card for every article that has no parsed body, and drops the deck before.
    void SetArticles(const std::vector<std::shared_ptr<Article>>& articles);
    void FadeOutHints();

    int CardAmount() const { return cardAmount; }
    void SetCardAmount(int value);
    const Ref<Flashcard>& ActiveFlashcard() const { return activeFlashcard; }
    const std::vector<Ref<Flashcard>>& WaitingCards() const { return flashcardStack; }

    EngineEvent<int> FlashCardAmountUpdated;
    EngineEvent<> FlashCardEmpty;

private:
    void MakeActive(const Ref<Flashcard>& card, bool instant);
    void AddToStack(const Ref<Flashcard>& card, bool instant);
    void OnCardDrag();
    void OnCardEndDrag();
    void Decide(bool know);
    void PullNextCard();

    Ref<RectTransform> cardContainer, stackContainer;
    Ref<Flashcard> cardTemplate;
    float distanceBetweenCards = 40;
    Ref<CanvasGroup> knowCanvasGroup, dontKnowCanvasGroup;
    float knowLimit = 200, dontKnowLimit = -200;
    std::vector<Color> colors;
    std::vector<Ref<Flashcard>> flashcardStack;
    Ref<Flashcard> activeFlashcard;
    int cardAmount = 0;
};

}  // namespace Praxim
