/*
 * Passes control from pair to pair through events: EndShowMinigame starts the first pair, and each
 * pair's AnswerCompleted leads back to ShowNextPair until currentAnswerIndex reaches the number of
 * pairs and ScoreRoutine takes over. A tap only colours a progress circle and plays a sound;
 * ScoreRoutine later reads the results back from the pair controls kept in pairs. OnMinigameSet
 * has to run first, as it sets choiceChain and builds the circles, which share the pairs' indices.
 * An element of the wrong kind, or one without pairs, never starts the chain and is completed as
 * unplayable.
 */
#include "app/questions/chain/ChoiceChainMinigameElementControl.h"

#include <cmath>
#include <limits>

#include "app/questions/QuestionsPage.h"
#include "app/questions/chain/ChoiceChainAnswerPairControl.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/startup/FeatureToggles.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void ChoiceChainMinigameElementControl::Describe(TypeBuilder<ChoiceChainMinigameElementControl>& type) {
    using Self = ChoiceChainMinigameElementControl;
    type.Base<MediaQuestionPanel>()
        .Field("progressCircleTemplate", &Self::progressCircleTemplate)
        .Field("progressContainer", &Self::progressContainer)
        .Field("answerPairContainer", &Self::answerPairContainer)
        .Field("answerScrollRect", &Self::answerScrollRect)
        .Field("answerPairTemplate", &Self::answerPairTemplate);
}

// A failed cast leaves choiceChain null, which the two show methods and GetWikiWords test for. The
// index starts at -1 because ShowNextPair advances it before using it, so the first pair gets
// index 0.
void ChoiceChainMinigameElementControl::OnMinigameSet() {
    currentAnswerIndex = -1;
    choiceChain = std::dynamic_pointer_cast<const ChoiceChainMinigameElement>(Minigame());
    if (!choiceChain) {
        Log::Write(this, "ChoiceChainMinigameElement created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(choiceChain->Question);
    for (size_t i = 0; i < choiceChain->AnswerPairs.size(); ++i) {
        progressCircles.push_back(
            Instantiate(progressCircleTemplate, progressContainer->Object())->GetComponent<Image>());
    }
}

void ChoiceChainMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    if (!choiceChain || choiceChain->AnswerPairs.empty())
        CompleteUnplayable("A choice chain without pairs is passed over");
}

void ChoiceChainMinigameElementControl::EndShowMinigame() {
    MediaQuestionPanel::EndShowMinigame();
    // The index test lets the chain start only once; a second start would advance past the pair on
    // show.
    if (choiceChain && !choiceChain->AnswerPairs.empty() && currentAnswerIndex < 0) ShowNextPair();
}

// Serves both as the start of the chain and as the listener for a pair's end. The finished pair is
// unhooked first, so that it can neither advance the chain again nor colour the circle of a later
// pair.
void ChoiceChainMinigameElementControl::ShowNextPair() {
    if (currentPair) {
        currentPair->AnswerCompleted.RemoveListener({this, &ChoiceChainMinigameElementControl::ShowNextPair});
        currentPair->AnswerGiven.RemoveListener({this, &ChoiceChainMinigameElementControl::OnAnswerGiven});
    }
    // A pair can finish its motion after the learner has left the question; nothing follows it then.
    if (IsDoomed()) return;
    // Ends at the number of pairs, not at the last index: after three pairs it stays at 3, which
    // Continue relies on.
    ++currentAnswerIndex;
    if (currentAnswerIndex == std::ssize(choiceChain->AnswerPairs)) {
        StartRoutine(ScoreRoutine());
        return;
    }
    // Has to be read before the new pair is instantiated, because ScrollToNewPair recognises the
    // finished layout by a height that differs from this one.
    const float heightBefore = answerPairContainer->Size().y;
    currentPair =
        Instantiate(answerPairTemplate, answerPairContainer->Object())->GetComponent<ChoiceChainAnswerPairControl>();
    currentPair->SetAnswer(*choiceChain->AnswerPairs.at(currentAnswerIndex), currentAnswerIndex + 1);
    // Both listeners are attached before Show, so that nothing the pair raises from then on is
    // missed.
    currentPair->AnswerCompleted.AddListener({this, &ChoiceChainMinigameElementControl::ShowNextPair});
    currentPair->AnswerGiven.AddListener({this, &ChoiceChainMinigameElementControl::OnAnswerGiven});
    currentPair->Show();
    pairs.push_back(currentPair);
    // Only a list on screen needs scrolling; the first pair is made while the page may still be coming up.
    if (Object().ActiveInHierarchy()) StartRoutine(ScrollToNewPair(heightBefore));
}

// Waits frame by frame until the container's height has changed, since scrolling earlier would aim
// at the end of the old list. The references are tested again after each wait because the panel
// may be gone by then. It scrolls only when the content is higher than the view.
Routine ChoiceChainMinigameElementControl::ScrollToNewPair(float heightBefore) {
    while (answerPairContainer && std::abs(answerPairContainer->Size().y - heightBefore) <= 0.001f) {
        co_await NextFrame();
    }
    if (answerScrollRect && answerPairContainer &&
        answerScrollRect->GetRectTransform().Size().y < answerPairContainer->Size().y) {
        ScrollTo(0, 0.4f);
    }
}

void ChoiceChainMinigameElementControl::ScrollTo(float position, float seconds, float delay) {
    if (!answerScrollRect) return;
    Tweens::To(answerScrollRect, &ScrollView::VerticalPosition, &ScrollView::SetVerticalPosition, position, seconds)
        .SetDelay(delay);
}

// The index still belongs to the tapped pair here, as it moves on only with AnswerCompleted.
void ChoiceChainMinigameElementControl::OnAnswerGiven(bool correct) {
    const ThemeColors& theme = ThemeColors::Current();
    if (const Ref<Image>& circle = progressCircles.at(currentAnswerIndex)) {
        Tweens::Recolor(*circle, correct ? theme.Positive : theme.Negative, 0.4f).SetEase(Ease::OutCubic);
        if (const Ref<SceneObject> mark = circle->Object().Find(correct ? "Right" : "Wrong")) mark->SetActive(true);
    }
    AudioManager::Instance().PlayClipByName(correct ? "Correct" : "Incorrect");
}

Routine ChoiceChainMinigameElementControl::ScoreRoutine() {
    ScrollTo(1, 0.2f);
    co_await WaitForSeconds(0.2f);
    // The scroll is timed to the loop below, which spends 0.6 seconds on each pair. With four
    // pairs it lasts 1.8 seconds after a delay of 0.3, while the scores are published at 0, 0.6,
    // 1.2 and 1.8 seconds. There is at least one pair here, so the unsigned subtraction cannot
    // wrap.
    ScrollTo(0, static_cast<float>(pairs.size() - 1) * 0.6f, 0.3f);
    int accumulated = 0;
    std::vector<std::string> answers;
    bool allCorrect = true;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Ref<ChoiceChainAnswerPairControl>& pair = pairs[i];
        // A wrong pair adds no time bonus but keeps what earlier pairs have earned.
        if (pair->IsCorrect()) accumulated += choiceChain->GetTimeBonus(pair->TimeBonusTime(), TimeBonusBase);
        allCorrect = allCorrect && pair->IsCorrect();
        Log::Write(this, "Accumulated time bonus for Choice Chain: " + std::to_string(accumulated), LogKind::Info);
        // A pair without a selected answer still adds an entry, so that the list stays aligned
        // with the pairs.
        answers.push_back(pair->SelectedAnswer() ? pair->SelectedAnswer()->ResourceId() : "");
        const bool last = i + 1 == pairs.size();
        const Rect rect = RectTransformExtensions::GetScreenRect(pair->CorrectAnswer()->GetRectTransform());
        // The accumulated bonus goes out with the last pair even if that pair was answered
        // wrongly; the earlier messages carry none.
        EventBus::Publish(std::make_shared<PraximScoreEventMessage>(
            PraximScoreHandler::Instance().GetScoringDefinition(pair->IsCorrect()),
            EventLocation::Screen(rect.Center().x, rect.Max().y), pair->IsCorrect(), true, std::nullopt,
            std::numeric_limits<float>::infinity(), last ? std::optional<int>(accumulated) : std::nullopt));
        co_await WaitForSeconds(0.6f);
    }
    PraximAnalytics::Answer(choiceChain->ResourceId, static_cast<float>(Time::Now() - QuestionStartTime()),
                            std::move(answers), allCorrect);
    // Comes after the last pair's wait, so the question does not complete before that pair has had
    // its 0.6 seconds.
    QuestionComplete.Invoke();
}

// Starts at 1 because the first pair is left out of the extra progress. With three pairs the index
// has ended at 3, so this registers two.
bool ChoiceChainMinigameElementControl::Continue(QuestionsPage& questionsPage) {
    for (int i = 1; i < currentAnswerIndex; ++i) questionsPage.RegisterExternalProgress();
    return false;
}

// Picture answers add no words, so such a chain yields the question's text alone.
std::string ChoiceChainMinigameElementControl::GetWikiWords() const {
    std::string words = QuestionText();
    if (!choiceChain || choiceChain->IsImageAnswers) return words;
    for (const auto& pair : choiceChain->AnswerPairs) {
        if (!pair) continue;
        words += " " + pair->Correct.Alternative.Text.Value() + " " + pair->Incorrect.Alternative.Text.Value();
    }
    return words;
}

}  // namespace Praxim
