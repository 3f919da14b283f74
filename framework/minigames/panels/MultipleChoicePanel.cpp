/*
 * Runs one multiple-choice question from request to result. Populating the panel fills a list of
 * answers, the list reports selections and deselections, and the selection that brings the count
 * up to the number of correct answers ends the round. The chosen answers are then revealed and
 * scored, the list stops responding, and the result is handed over. The `selected` list ties these
 * steps together, so it is emptied both when a question is populated and when a round ends.
 */
#include "framework/minigames/panels/MultipleChoicePanel.h"

#include <algorithm>

#include "framework/foundation/collections/MoreEnumerable.h"

namespace Praxim::MinigamePanels {

void SelectableMultipleChoiceAnswer::Describe(TypeBuilder<SelectableMultipleChoiceAnswer>& type) {
    type.Base<SelectableListAlternative>()
        .Field("readyColor", &SelectableMultipleChoiceAnswer::readyColor)
        .Field("rightColor", &SelectableMultipleChoiceAnswer::rightColor)
        .Field("wrongColor", &SelectableMultipleChoiceAnswer::wrongColor)
        .Property("MediaText", [](const SelectableMultipleChoiceAnswer& item) { return item.mediaText.Value(); });
}

void SelectableMultipleChoiceAnswer::SetMedia(const MediaElement& value) {
    // An empty `media` never equals a value, so the first call always goes through; later calls
    // with equal media announce nothing.
    if (media == value) return;
    media = value;
    PropertyChanged().Invoke(*this, PropertyChangedEventArgs("Media"));
    mediaText.Set(value.Text.Value());
}

void SelectableMultipleChoiceAnswer::Reveal() {
    SetIsIndicatorVisible(true);
    // The condition covers both tests, so an item without data gets the wrong colour rather than
    // being dereferenced.
    SetIndicatorColor(Data() && Data()->IsCorrect ? rightColor : wrongColor);
}

void SelectableMultipleChoiceAnswer::OnInitialize() {
    SelectableListAlternativeOf::OnInitialize();
    // The indicator stays hidden until `Reveal`, so its colour gives nothing away while the
    // learner is choosing.
    SetIsIndicatorVisible(false);
    SetIndicatorColor(readyColor);
}

void AnswersPanel::Describe(TypeBuilder<AnswersPanel>& type) {
    type.Base<SelectableItemsViewPanel>();
}

void MultipleChoicePanel::Describe(TypeBuilder<MultipleChoicePanel>& type) {
    type.Base<ObservablePanel>()
        .Field("answersPanel", &MultipleChoicePanel::answersPanel)
        .Property("QuestionText", [](const MultipleChoicePanel& panel) { return panel.questionText.Value(); });
}

void MultipleChoicePanel::OnCreated() {
    ContextMinigamePanel::OnCreated();
    if (answersPanel) {
        answersPanel->OnAlternativeSelected().Subscribe({this, &MultipleChoicePanel::OnAlternativeSelected});
        answersPanel->OnAlternativeDeselected().Subscribe({this, &MultipleChoicePanel::OnAlternativeDeselected});
    }
}

bool MultipleChoicePanel::ValidateElement(const MultipleChoiceMinigameElement& element, std::string& error) {
    // Tested apart from the next check because `none_of` is also true for an empty list, which
    // would then be reported as lacking a correct answer.
    if (element.Answers.empty()) {
        error = "must have at least one answer";
        return false;
    }
    // Null entries count as not correct. Without a correct answer the round could not end: the
    // target would be 0, while the first selection already makes the count 1.
    if (std::ranges::none_of(element.Answers, [](const auto& answer) { return answer && answer->IsCorrect; })) {
        error = "must have at least one correct answer";
        return false;
    }
    error.clear();
    return true;
}

void MultipleChoicePanel::OnPopulate(const std::shared_ptr<MultipleChoiceMinigameElement>& element) {
    // Selections left from an unfinished question would count towards this one: with one left over
    // and two correct answers, the first new selection would end the round.
    selected.clear();
    SetQuestion(*this, question, questionText, element->Question);
    const auto correct = std::ranges::count_if(element->Answers, [](const auto& a) { return a && a->IsCorrect; });
    // One correct answer gives plain items, two or more give toggles, so that a choice can be
    // taken back before the last one is made.
    const bool severalCorrect = correct > 1;
    if (!answersPanel) return;
    // Nothing later relies on an answer's position, as `IsCorrect` travels with the answer itself.
    const std::vector<std::shared_ptr<MultipleChoiceAnswer>> answers = MoreEnumerable::Randomized(element->Answers);
    answersPanel->Populate(
        answers, {},
        [severalCorrect](SelectableMultipleChoiceAnswer& item, const std::shared_ptr<MultipleChoiceAnswer>& answer) {
            if (answer) item.SetMedia(answer->Alternative);
            // Inverted first, so that the change is always announced.
            item.SetIsToggle(!severalCorrect);
            item.SetIsToggle(severalCorrect);
        });
}

PromiseOf<MultipleChoicePanel::Result> MultipleChoicePanel::HandleRequest(
    std::shared_ptr<MultipleChoiceMinigameElement> element) {
    // A null element makes this throw before anything is shown; the base panel's `Answer` turns
    // the exception into a rejected promise.
    Populate(std::move(element));
    Show();
    return BeginResult();
}

void MultipleChoicePanel::OnAlternativeSelected(SelectableListAlternative& alternative) {
    // The base panel resets its current element once a result is delivered, so a selection
    // arriving after that finds none and is only logged.
    const std::shared_ptr<MultipleChoiceMinigameElement>& element = CurrentElement();
    if (!element) {
        Log::Write(this, "Something is wrong!", LogKind::Error);
        return;
    }
    // The cast holds because `AnswersPanel` is declared with this item type.
    auto& item = static_cast<SelectableMultipleChoiceAnswer&>(alternative);
    Log::Write(this, "OnAlternativeSelected: " + (item.Data() ? item.Data()->Alternative.Text.Value() : ""));
    const Ref<SelectableMultipleChoiceAnswer> reference(&item);
    // An item reported twice must count once, or the round would end early. Appending keeps the
    // order of choice for the result.
    if (std::ranges::find(selected, reference) == selected.end()) selected.push_back(reference);
    const auto correct = std::ranges::count_if(element->Answers, [](const auto& a) { return a && a->IsCorrect; });
    // The count decides, not whether the choices are right. With two correct answers among four,
    // the first selection leaves 1 against 2 and returns; the second ends the round even if both
    // are wrong.
    if (static_cast<long>(selected.size()) != correct) return;

    std::vector<std::shared_ptr<MultipleChoiceAnswer>> answers;
    for (const Ref<SelectableMultipleChoiceAnswer>& chosen : selected) {
        // An item that no longer exists is passed over, so the result can hold fewer answers than
        // were selected.
        if (!chosen) continue;
        chosen->Reveal();
        PublishScores(*chosen);
        answers.push_back(chosen->Data());
    }
    if (answersPanel)
        answersPanel->ModifyItems([](SelectableMultipleChoiceAnswer& each) { each.SetIsResponsive(false); });
    // `element` refers to the panel's own pointer, so the result takes its own share before the
    // handover leads to that pointer being reset.
    auto result = std::make_shared<MultipleChoiceResult>(*this, element, std::move(answers));
    selected.clear();
    HandOver(result);
}

void MultipleChoicePanel::OnAlternativeDeselected(SelectableListAlternative& alternative) {
    auto& item = static_cast<SelectableMultipleChoiceAnswer&>(alternative);
    Log::Write(this, "Deselected: " + (item.Data() ? item.Data()->Alternative.Text.Value() : ""));
    // Lowers the count again while the round is open; erasing an item that is not in the list does
    // nothing.
    std::erase(selected, Ref<SelectableMultipleChoiceAnswer>(&item));
}

void MultipleChoicePanel::PublishScores(SelectableMultipleChoiceAnswer& item) {
    const std::shared_ptr<MultipleChoiceAnswer>& answer = item.Data();
    if (!answer) return;
    const EventLocation location = EventLocation::Screen(Ref<RectTransform>(&item.GetRectTransform()));
    // The scoring made for this kind of question wins, and the default one is tried only when it
    // is not defined. With neither, no basic score is published.
    std::optional<ScoringDefinition> definition = ScoringDefinition::TryGet(
        answer->IsCorrect ? "Minigames.MultipleChoice.Correct" : "Minigames.MultipleChoice.Incorrect");
    if (!definition) {
        definition = ScoringDefinition::TryGet(answer->IsCorrect ? "Minigames.Default.Gain" : "Minigames.Default.Loss");
    }
    if (definition) EventBus::Publish(definition->CreateEvent(location));
    // Scores attached to the answer come on top of the basic one, at the same location.
    if (!answer->HasOptionalData()) return;
    for (const ScoringDefinition& optional : answer->GetScoringDefinitions()) {
        // Those that the definitions do not know are skipped.
        if (ScoringDefinition::TryGet(optional.Id())) EventBus::Publish(optional.CreateEvent(location));
    }
}

}  // namespace Praxim::MinigamePanels
