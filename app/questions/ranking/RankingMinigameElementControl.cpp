/*
 * Runs a ranking question: cards are dealt into shuffled slots, dragged into order and then judged
 * one after another. The list buttons holds the cards from the top slot down, and a card's Index
 * is its place in it; MoveButtons keeps the two in step, because the drag events find their card
 * by Index. The entries of numbers keep their slots and give the heights that the glides aim at.
 * The first Continue locks the cards, publishes the overall verdict and sets a timer for each
 * card's score. Scores still waiting when the panel stops or unloads are published then.
 */
#include "app/questions/ranking/RankingMinigameElementControl.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "app/questions/choice/MultipleChoiceTextMinigameElementControl.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/ranking/RankTextAlternativeButton.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/media/MediaPanel.h"
#include "engine/core/Random.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/components/LayoutLinks.h"

namespace Praxim {

namespace {

constexpr float ReorderSeconds = 0.4f;
constexpr float SettleSeconds = 0.3f;
/// Between the verdicts of two cards.
constexpr float JudgeStepSeconds = 0.5f;
/// Neighbouring slots' windows overlap by this much, so that a card on the border stays put.
constexpr float WindowOverlap = 5;

}  // namespace

void RankingMinigameElementControl::Describe(TypeBuilder<RankingMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("buttonTemplate", &RankingMinigameElementControl::buttonTemplate)
        .Field("numberTemplate", &RankingMinigameElementControl::numberTemplate)
        .Field("answersLayoutElement", &RankingMinigameElementControl::answersLayoutElement)
        .Field("buttonsContainer", &RankingMinigameElementControl::buttonsContainer)
        .Field("buttonHeight", &RankingMinigameElementControl::buttonHeight)
        .Field("buttonPadding", &RankingMinigameElementControl::buttonPadding)
        .Field("numberLeftOffset", &RankingMinigameElementControl::numberLeftOffset);
}

void RankingMinigameElementControl::OnMinigameSet() {
    // An element of another kind leaves this null, and no cards are made.
    ranking = std::dynamic_pointer_cast<const RankingMinigameElement>(Minigame());
    if (!ranking) {
        Log::Write(this, "RankingMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(ranking->Question);

    answers.clear();
    size_t longest = 0;
    for (const auto& answer : ranking->Answers) {
        // Skipped before anything is counted, so that slots and right places run on without gaps.
        if (!answer) continue;
        QuestionAnswer questionAnswer;
        questionAnswer.Alternative = answer->Alternative;
        questionAnswer.CompetenceAnswer = answer;
        questionAnswer.AnswerResourceId = answer->ResourceId;
        answers.push_back(std::move(questionAnswer));
        // The longest text sets one font size for all the cards. UTF-16 units are counted, so an
        // emoji outside the basic plane counts as two.
        longest = std::max(longest, Unicode::Utf16Length(answer->Alternative.Text.Value()));
    }
    const int count = static_cast<int>(answers.size());
    CreateElements(count);
    const int fontSize = MultipleChoiceTextMinigameElementControl::GetFontSize(static_cast<int>(longest));

    std::vector<int> freeSlots(answers.size());
    std::iota(freeSlots.begin(), freeSlots.end(), 0);
    Random& random = Engine::Current().State<Random>();
    std::ranges::shuffle(freeSlots, random);
    for (int k = 0; k < count; ++k) {
        // Erasing the pick from freeSlots gives each slot to one card. With three answers, the
        // first may draw slot 2, which leaves 0 and 1 for the other two.
        const auto pick = freeSlots.begin() + random.Range(0, static_cast<int>(freeSlots.size()));
        const int slot = *pick;
        freeSlots.erase(pick);
        const Ref<RankTextAlternativeButton>& card = buttons[slot];
        card->Drag.AddListener({this, &RankingMinigameElementControl::OnDragButton});
        card->StartDrag.AddListener({this, &RankingMinigameElementControl::OnStartDragButton});
        card->EndDrag.AddListener({this, &RankingMinigameElementControl::OnEndDragButton});
        card->SetFontSize(fontSize);
        card->SetQuestionAnswer(answers[k]);
        card->Index = slot;
        // The element lists its answers in the right order, so the place in that list is the slot
        // where the card belongs.
        card->CorrectIndex = k;
        card->NumberObject = numbers[slot]->Object();
    }
}

void RankingMinigameElementControl::CreateElements(int count) {
    buttons.clear();
    numbers.clear();
    if (!buttonsContainer) return;
    for (const Ref<SceneObject>& child : buttonsContainer->Object().Children()) child->DestroyImmediate();

    // Must come before the sums below: CardHeight and CardPadding depend on appliedFor, and SlotY
    // on totalHeight as well.
    appliedFor = ShortScreenHeight::CanvasHeightAbove(*this);
    // Four cards of height 100 with a padding of 30 make 5 * 30 + 4 * 100 + 20 = 570.
    totalHeight = CardPadding() * static_cast<float>(count + 1) + static_cast<float>(count) * CardHeight() + 20;
    if (answersLayoutElement) answersLayoutElement->SetMinHeight(totalHeight);
    for (int i = 0; i < count; ++i) {
        const float y = SlotY(i);
        const Ref<RankTextAlternativeButton> card =
            Instantiate(buttonTemplate, buttonsContainer->Object())->GetComponent<RankTextAlternativeButton>();
        RectTransform& cardRect = card->GetRectTransform();
        cardRect.SetSizeDelta({cardRect.SizeDelta().x, CardHeight()});
        cardRect.SetAnchoredPosition({0, y});
        // A blank keeps the rank's line as high as when it shows a number.
        card->SetRank(" ");
        buttons.push_back(card);

        const Ref<SceneObject> number = Instantiate(numberTemplate, buttonsContainer->Object());
        RectTransform& numberRect = number->GetRectTransform();
        // Anchored to the list's left edge rather than placed by the card's width, which is not laid out yet.
        numberRect.SetAnchoredPosition({static_cast<float>(numberLeftOffset), y});
        if (const Ref<RichText> text = number->GetComponentInChildren<RichText>()) text->SetText(std::to_string(i + 1));
        numbers.push_back(numberRect);
        // The slots are made from the top down, so this ends as the height of the lowest.
        maxY = y;
    }
    // Cards first, so that the numbers are drawn over them.
    for (const Ref<RankTextAlternativeButton>& card : buttons) card->Object().SetAsFirstSibling();
}

// Heights are measured from the middle of the list, upwards positive. With a total of 570, cards
// of 100 and a padding of 30, slot 0 lies at 285 - 50 - 30 = 205, and each further slot 130 lower:
// 75, -55, -185.
float RankingMinigameElementControl::SlotY(int index) const {
    return totalHeight / 2 - CardHeight() / 2 - 30 - static_cast<float>(index) * (CardPadding() + CardHeight());
}

float RankingMinigameElementControl::CardHeight() const {
    // Before the panel is on a canvas, a phone's.
    if (appliedFor <= 0) return static_cast<float>(buttonHeight);
    return static_cast<float>(buttonHeight) * MultipleChoiceTextMinigameElementControl::AnswerShareFor(appliedFor);
}

float RankingMinigameElementControl::CardPadding() const {
    // Keeps the template's ratio of gap to card: 30 on 120 becomes 22.5 when the card shrinks to
    // 90. buttonHeight must not be zero.
    return buttonPadding * CardHeight() / static_cast<float>(buttonHeight);
}

// Lays the existing cards and numbers out again for a new canvas height, without touching their
// order. Nothing happens off a canvas, at an unchanged height or before there are cards.
void RankingMinigameElementControl::ApplyShape() {
    const float canvasHeight = ShortScreenHeight::CanvasHeightAbove(*this);
    if (canvasHeight == 0 || canvasHeight == appliedFor || buttons.empty()) return;
    appliedFor = canvasHeight;
    const int count = static_cast<int>(numbers.size());
    totalHeight = CardPadding() * static_cast<float>(count + 1) + static_cast<float>(count) * CardHeight() + 20;
    if (answersLayoutElement) answersLayoutElement->SetMinHeight(totalHeight);
    for (int i = 0; i < count; ++i) {
        RectTransform& number = *numbers[i];
        number.SetAnchoredPosition({number.AnchoredPosition().x, SlotY(i)});
    }
    for (const Ref<RankTextAlternativeButton>& card : buttons) {
        if (!card) continue;
        RectTransform& cardRect = card->GetRectTransform();
        cardRect.SetSizeDelta({cardRect.SizeDelta().x, CardHeight()});
        // The held card takes the new size but stays under the finger; on release it glides to its
        // number, which has already moved.
        if (card != draggedButton) cardRect.SetAnchoredPosition({cardRect.AnchoredPosition().x, SlotY(card->Index)});
    }
    maxY = SlotY(count - 1);
}

void RankingMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    // Enabled from the start, since any order of the cards can be handed in as an answer.
    UpdateContinueButton(true, Worded("btn_answer"));
}

// CreateElements does not go by this number: it makes a card for each answer in the list.
int RankingMinigameElementControl::GetNumAnswers() const {
    return mediaPanel && mediaPanel->HasImage() ? 4 : 6;
}

std::string RankingMinigameElementControl::GetWikiWords() const {
    std::string words = QuestionText();
    // The list answers keeps the right order, not the one on screen, and the texts are read in the
    // language of the moment.
    for (const QuestionAnswer& answer : answers) words += " " + answer.Alternative.Text.Value();
    return words;
}

int RankingMinigameElementControl::GetIndexOfY(float y) const {
    Log::Write(this, fmt::format("Get Index of y: {}", y));
    const float step = CardPadding() + CardHeight();
    // With a step of 130 this is 67.5, so slots centred at 205 and 75 reach down to 137.5 and up
    // to 142.5.
    const float halfWindow = (step + WindowOverlap) / 2;
    for (int i = 0; i < std::ssize(buttons); ++i) {
        const float centre = totalHeight / 2 - CardPadding() - CardHeight() / 2 - i * step;
        Log::Write(this, fmt::format("Testing between: {} and {}", centre - halfWindow, centre + halfWindow));
        // The first hit wins, so where two windows overlap the upper slot is taken: a y of 140 in
        // the example gives slot 0.
        if (y > centre - halfWindow && y < centre + halfWindow) {
            Log::Write(this, fmt::format("INDEX {}", i));
            return i;
        }
    }
    const int last = std::max(0, static_cast<int>(buttons.size()) - 1);
    Log::Write(this, fmt::format("LAST INDEX {}", last));
    return last;
}

void RankingMinigameElementControl::OnStartDragButton(int index) {
    // Kept as the card rather than its index, because the index changes as the card passes others.
    if (index >= 0 && index < std::ssize(buttons)) draggedButton = buttons[index];
}

// Handles one drag step: holds the wished position inside the container, moves the card there and,
// if it has reached another slot, lets the other cards make room.
void RankingMinigameElementControl::OnDragButton(int index) {
    if (index < 0 || index >= std::ssize(buttons) || !buttonsContainer) return;
    RankTextAlternativeButton& card = *buttons[index];
    RectTransform& container = *buttonsContainer;
    // The container's bounds are in its own space, so the wish is taken there, limited, and turned
    // back into world space.
    Vector3 local = container.InverseTransformPoint(card.DesiredPosition);
    const Rect bounds = container.GetRect();
    local.y = std::clamp(local.y, bounds.Min().y, bounds.Max().y);
    Log::Write(this, fmt::format("DESIRED LOCAL POSITION: {}, {} (lowest slot {})", local.x, local.y, maxY));
    const Vector3 world = container.TransformPoint(local);
    card.GetTransform().SetPosition({card.DesiredPosition.x, world.y, card.GetTransform().Position().z});

    // Read back after the move, so the slot follows from the limited position and not from the
    // finger's.
    const int slot = GetIndexOfY(card.GetRectTransform().AnchoredPosition().y);
    Log::Write(this, fmt::format("DESIRED INDEX: {}", slot));
    if (slot != card.Index) {
        // The reference to the card outlives the reshuffle of the list, as it points at the card
        // itself and not at a list entry.
        MoveButtons(card.Index, slot);
        card.SetRank(std::to_string(slot + 1));
    }
}

// Takes the card out and puts it back at its new slot, and those between shift by one: moving A
// from 0 to 2 in A B C D gives B C A D.
void RankingMinigameElementControl::MoveButtons(int from, int to) {
    if (from < 0 || from >= std::ssize(buttons)) return;
    const Ref<RankTextAlternativeButton> moved = buttons[from];
    buttons.erase(buttons.begin() + from);
    // The list is one shorter after the erase, so the limit lets a card go at most to its end.
    buttons.insert(buttons.begin() + std::min<int>(to, static_cast<int>(buttons.size())), moved);
    for (int i = 0; i < std::ssize(buttons); ++i) {
        RankTextAlternativeButton& card = *buttons[i];
        card.Index = i;
        card.NumberObject = numbers[i]->Object();
        // The moved card follows the finger; a glide would pull it away.
        if (buttons[i] == moved) continue;
        Tweens::AnchoredPosition(card.GetRectTransform(), Axis::Vertical, NumberY(i), ReorderSeconds)
            .SetEase(Ease::OutCubic);
    }
}

// A number shares its slot's height with the card that rests there. An index out of range throws.
float RankingMinigameElementControl::NumberY(int index) const {
    return numbers.at(index)->AnchoredPosition().y;
}

void RankingMinigameElementControl::OnEndDragButton(int) {
    // Goes by the remembered card, not the index handed in. Its Index is already that of the slot
    // it was last dragged over.
    if (const Ref<RankTextAlternativeButton> card = draggedButton) {
        Tweens::AnchoredPosition(card->GetRectTransform(), Axis::Vertical, NumberY(card->Index), SettleSeconds)
            .SetEase(Ease::OutCubic)
            .OnComplete({card, &RankTextAlternativeButton::FinishedMoving});
    }
    // From here on ApplyShape places this card like the others.
    draggedButton = nullptr;
}

// The first click judges the order and is used up by that; the next one returns false, so the page
// moves on.
bool RankingMinigameElementControl::Continue(QuestionsPage&) {
    if (hasAnswered) return false;
    hasAnswered = true;
    // A missing card counts as wrong.
    const bool allCorrect =
        std::ranges::all_of(buttons, [](const auto& card) { return card && card->Index == card->CorrectIndex; });

    // The question's own verdict, which alone counts towards the percentage, comes first.
    std::vector<std::string> order;
    // The ids go out in the learner's order, from the top slot down.
    for (const Ref<RankTextAlternativeButton>& card : buttons) {
        if (card) order.push_back(card->Answer().AnswerResourceId);
    }
    auto overall =
        std::make_shared<PraximScoreEventMessage>(std::nullopt, std::nullopt, allCorrect, true, std::move(order));
    // Silent, so that the sounds come from the cards' own scores.
    overall->PlaySound = false;
    EventBus::Publish(std::move(overall));

    pendingScores.clear();
    for (int i = 0; i < std::ssize(buttons); ++i) {
        RankTextAlternativeButton& card = *buttons[i];
        // Index must not change any more: the verdicts are shown later and compare it again.
        card.Locked = true;
        const bool correct = card.Index == card.CorrectIndex;
        // All that the score needs is settled now, so it can be published early without judging
        // again. When every card is right, the last one carries the special sound.
        PendingCardScore pending{
            .Card = buttons[i],
            .Definition =
                PraximScoreHandler::Instance().GetScoringDefinition(correct, card.Answer().CompetenceAnswer.get()),
            .IsCorrect = correct,
            .OverrideSound = allCorrect && i == std::ssize(buttons) - 1 ? "RankAlternativePerfect" : "",
        };
        pendingScores.push_back(std::move(pending));
    }
    for (int i = 0; i < std::ssize(pendingScores); ++i) {
        // The timer holds the slot number and JudgeCard looks the entry up. The first verdict
        // comes at 0 seconds, the second at 0.5, the fourth at 1.5.
        pendingScores[i].Timer =
            Execute::Delayed(static_cast<float>(i) * JudgeStepSeconds, {this, [this, i] { JudgeCard(i); }});
    }
    if (!allCorrect) {
        // One second after the last verdict: with four cards, 4 * 0.5 + 0.5 = 2.5 seconds.
        Execute::Delayed(static_cast<float>(buttons.size()) * JudgeStepSeconds + JudgeStepSeconds,
                         {this, &RankingMinigameElementControl::CorrectWrongCards});
    }
    // Raised without waiting for the timers, so the learner may move on while verdicts are still
    // to come; PublishDueCardScores covers that.
    QuestionComplete.Invoke();
    return true;
}

// Shows the card's verdict and publishes its score, in one timed step.
void RankingMinigameElementControl::JudgeCard(int slot) {
    if (slot < 0 || slot >= std::ssize(pendingScores)) return;
    PendingCardScore& pending = pendingScores[slot];
    if (pending.Card) pending.Card->ShowCorrectHint();
    PublishCardScore(pending);
}

void RankingMinigameElementControl::PublishCardScore(PendingCardScore& pending) {
    // The timer, StopMinigame and OnUnload all lead here, and the flag makes sure the score counts
    // once.
    if (pending.Published) return;
    pending.Published = true;
    std::optional<EventLocation> location;
    if (pending.Card) {
        const Rect rect = RectTransformExtensions::GetScreenRect(pending.Card->GetRectTransform());
        // Starts above the middle of the card, 20 over its top edge: a top at 500 gives 520.
        // Without a card the score still goes out, with no location.
        location = EventLocation::Screen(rect.Center().x, rect.Max().y + 20);
    }
    // Does not count towards the percentage, which the overall verdict has already fed.
    PublishPick(pending.Definition, location, pending.IsCorrect, false, std::nullopt, pending.OverrideSound);
}

// Sends at once what the timers have not reached. If the learner leaves a four-card question after
// 0.6 seconds, two scores are out and the other two follow here, without their badges. A second
// call publishes nothing more.
void RankingMinigameElementControl::PublishDueCardScores() {
    for (PendingCardScore& pending : pendingScores) {
        if (pending.Timer) pending.Timer->Cancel();
        PublishCardScore(pending);
    }
}

// Glides each misplaced card to its right slot. The right places are all different, so no two
// cards end on the same one. Index and the list keep the learner's order; only the picture
// changes.
void RankingMinigameElementControl::CorrectWrongCards() {
    for (const Ref<RankTextAlternativeButton>& card : buttons) {
        if (!card || card->Index == card->CorrectIndex) continue;
        // Drawn over the rest while it crosses them; FinishedMoving puts it back underneath.
        card->Object().SetAsLastSibling();
        Tweens::AnchoredPosition(card->GetRectTransform(), Axis::Vertical, NumberY(card->CorrectIndex), ReorderSeconds)
            .SetEase(Ease::OutCubic)
            .OnComplete({card, &RankTextAlternativeButton::FinishedMoving});
    }
}

void RankingMinigameElementControl::StopMinigame() {
    // Comes first, while the cards are still there to give the popups their place.
    PublishDueCardScores();
    MediaQuestionPanel::StopMinigame();
}

void RankingMinigameElementControl::OnUnload() {
    // Catches scores still open when the panel is unloaded without having been stopped.
    PublishDueCardScores();
    MediaQuestionPanel::OnUnload();
}

}  // namespace Praxim
