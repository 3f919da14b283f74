/*
 * Picks up to four answers of a question, builds a button for each and scores the taps.
 * OnMinigameSet decides how many right answers are wanted, and numCorrect then governs the
 * template, the remaining count and the moment the question ends. Each button's AnswerSelected
 * leads to OnAnswerSelected, which counts the picks from the buttons' own state. ApplyShape runs
 * once after the buttons are made and again on each update, but touches the layout only when the
 * canvas height has changed.
 */
#include "app/questions/choice/MultipleChoiceTextMinigameElementControl.h"

#include <algorithm>
#include <iterator>

#include "app/questions/choice/MultipleChoiceTextAnswerButton.h"
#include "app/questions/panels/QuizButton.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"

namespace Praxim {

namespace {

/// Shown at most.
constexpr size_t MaxAnswers = 4;

// A phone held upright has a canvas 1920 high or more, a tablet's 3:4 one of 1440; between them the cards shrink in
// proportion. Four cards of the short height, two lines of question and the picture fit between the bars at 3:4.
constexpr float TallCanvas = 1920;
constexpr float ShortCanvas = 1440;
constexpr float TallAnswerHeight = 156;
constexpr float ShortAnswerHeight = 116;
constexpr float TallAnswerSpacing = 36;
constexpr float ShortAnswerSpacing = 24;

// Interpolates linearly between the two canvas heights and holds the end values outside them. A
// canvas of 1680 gives t = 0.5, so a card is 136 high and the spacing 30; one of 1200 is clamped
// to 116 and 24.
float ByCanvas(float canvasHeight, float shortValue, float tallValue) {
    const float t = std::clamp((canvasHeight - ShortCanvas) / (TallCanvas - ShortCanvas), 0.0f, 1.0f);
    return shortValue + (tallValue - shortValue) * t;
}

}  // namespace

void MultipleChoiceTextMinigameElementControl::Describe(TypeBuilder<MultipleChoiceTextMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("oneAnswerButtonTemplate", &MultipleChoiceTextMinigameElementControl::oneAnswerButtonTemplate)
        .Field("multipleAnswersButtonTemplate",
               &MultipleChoiceTextMinigameElementControl::multipleAnswersButtonTemplate)
        .Field("buttonsContainer", &MultipleChoiceTextMinigameElementControl::buttonsContainer)
        .Field("footerText", &MultipleChoiceTextMinigameElementControl::footerText);
}

// Both limits are exclusive: 68 units still give 45, 69 to 130 give 40, and 131 gives 36.
int MultipleChoiceTextMinigameElementControl::GetFontSize(int longestAnswer) {
    if (longestAnswer > 130) return 36;
    if (longestAnswer < 69) return 45;
    return 40;
}

void MultipleChoiceTextMinigameElementControl::OnMinigameSet() {
    element = std::dynamic_pointer_cast<const MultipleChoiceTextMinigameElement>(Minigame());
    if (!element) {
        Log::Write(this, "MultipleChoiceTextMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(element->Question);

    const auto& answers = element->Answers;
    const auto isCorrect = [](const auto& answer) { return answer && answer->IsCorrect; };
    // Three or more right answers still count as two, and none at all counts as one, so the rest
    // of the class deals with just these two cases.
    numCorrect = std::ranges::count_if(answers, isCorrect) > 1 ? 2 : 1;

    // Two independent draws, so that which right and which wrong answers are shown does not depend on each other.
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> all;
    std::ranges::copy_if(answers, std::back_inserter(all), [](const auto& answer) { return answer != nullptr; });
    const int count = static_cast<int>(all.size());
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> chosen;
    // Asking for as many answers as there are makes this a random order of the whole list, from
    // which the first numCorrect right ones are taken.
    for (const auto& answer : MoreEnumerable::RandomSubset(all, count)) {
        if (answer->IsCorrect && std::ssize(chosen) < numCorrect) chosen.push_back(answer);
    }
    // Wrong answers fill the places that are left, so the right ones have to be chosen first. From
    // three right and five wrong answers, two of each are shown; with too few wrong ones, fewer
    // than four buttons appear.
    for (const auto& answer : MoreEnumerable::RandomSubset(all, count)) {
        if (!answer->IsCorrect && chosen.size() < MaxAnswers) chosen.push_back(answer);
    }
    // Without this shuffle the right answers would always stand first.
    chosen = MoreEnumerable::Randomized(chosen);

    size_t longest = 0;
    for (const auto& answer : chosen) {
        longest = std::max(longest, Unicode::Utf16Length(answer->Alternative.Text.Value()));
    }
    // The longest answer sets one size for all the buttons, so the cards look alike.
    const int fontSize = GetFontSize(static_cast<int>(longest));

    const Ref<SceneObject>& buttonTemplate = numCorrect > 1 ? multipleAnswersButtonTemplate : oneAnswerButtonTemplate;
    for (const auto& answer : chosen) {
        const Ref<QuizButton> button = Instantiate(buttonTemplate)->GetComponent<QuizButton>();
        buttons.push_back(button);
        button->SetFontSize(fontSize);
        button->AnswerSelected.AddListener({this, &MultipleChoiceTextMinigameElementControl::OnAnswerSelected});
        button->SetQuestionAnswer(QuestionAnswer::Of(answer));
        button->Object().SetName(answer->ResourceId);
        button->Object().SetParent(buttonsContainer->Object(), Keep::LocalPlacement);
    }
    // No canvas has this height, so the call below always shapes the new buttons.
    appliedFor = -1;
    ApplyShape();
}

float MultipleChoiceTextMinigameElementControl::AnswerHeightFor(float canvasHeight) {
    return ByCanvas(canvasHeight, ShortAnswerHeight, TallAnswerHeight);
}

// A canvas of 1440 gives 116 / 156, about 0.74; from 1920 up the share is 1.
float MultipleChoiceTextMinigameElementControl::AnswerShareFor(float canvasHeight) {
    return AnswerHeightFor(canvasHeight) / TallAnswerHeight;
}

float MultipleChoiceTextMinigameElementControl::AnswerSpacingFor(float canvasHeight) {
    return ByCanvas(canvasHeight, ShortAnswerSpacing, TallAnswerSpacing);
}

void MultipleChoiceTextMinigameElementControl::ApplyShape() {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->RootCanvas() : Ref<Canvas>();
    // Before the panel is on a canvas, a phone's.
    const float canvasHeight = root ? root->GetRectTransform().Size().y : TallCanvas;
    // The exact comparison works because appliedFor is a copy of an earlier reading. With no
    // buttons the height is not recorded, so the cards are still shaped once they exist.
    if (canvasHeight == appliedFor || buttons.empty()) return;
    appliedFor = canvasHeight;
    if (buttonsContainer) {
        // The room between the cards, and between the picture, the question, the cards and the caption under them, so
        // that the caption too shows above the button.
        const float spacing = AnswerSpacingFor(canvasHeight);
        if (const Ref<VerticalLayout> layout = buttonsContainer->Object().GetComponent<VerticalLayout>()) {
            layout->SetSpacing(spacing);
        }
        const Ref<SceneObject> content = buttonsContainer->Object().Parent();
        if (const Ref<VerticalLayout> layout = content ? content->GetComponent<VerticalLayout>() : nullptr) {
            layout->SetSpacing(spacing);
        }
    }
    // A card of a longer answer still grows with its lines.
    for (const Ref<QuizButton>& button : buttons) {
        // A button without a LayoutElement is passed over and keeps the height it has.
        if (const Ref<LayoutElement> card = button ? button->Object().GetComponent<LayoutElement>() : nullptr) {
            card->SetMinHeight(AnswerHeightFor(canvasHeight));
        }
    }
}

void MultipleChoiceTextMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    ShowRemaining(0);
}

// Keeps the footer and the continue button on the same wording, and the button off, while picks
// are awaited. A question with one right answer has no count to show.
void MultipleChoiceTextMinigameElementControl::ShowRemaining(int picked) {
    const LabelWording remaining = numCorrect == 1 ? Unworded("") : RemainingAnswersWording(picked, numCorrect, true);
    ShowFooter(footerText, remaining);
    UpdateContinueButton(false, remaining);
}

// Handles a tap in one of three ways: the only pick of a single-answer question, the first of two
// picks, or the second. Only the first of two leaves the question open.
void MultipleChoiceTextMinigameElementControl::OnAnswerSelected(QuizButton& button) {
    const ScoringDefinition definition = GetScoringDefinition(button);
    const Rect rect = RectTransformExtensions::GetScreenRect(button.GetRectTransform());
    const EventLocation location = EventLocation::Screen(rect.Center().x, rect.Max().y + 20);
    button.ShowFeedback();

    if (numCorrect == 1) {
        ShowCorrectHints(buttons);
        PublishPick(definition, location, button.IsAnswerCorrect(), true,
                    std::vector<std::string>{button.Answer().AnswerResourceId});
        QuestionComplete.Invoke();
        return;
    }

    std::vector<Ref<QuizButton>> picked;
    std::ranges::copy_if(buttons, std::back_inserter(picked),
                         [](const Ref<QuizButton>& b) { return b && b->IsSelected(); });
    // The tapped button has to report itself as selected by now, or the second pick would be
    // counted as the first.
    const int count = static_cast<int>(picked.size());
    ShowRemaining(count);
    if (count < numCorrect) {
        // The first pick is published with its own verdict and without answer ids, which follow
        // for both picks together when the question ends.
        PublishPick(definition, location, button.IsAnswerCorrect(), false, std::nullopt);
        return;
    }

    // Hints wait for the last pick, as they would give away the right answer that is still to be
    // found.
    ShowCorrectHints(buttons);
    const bool allCorrect = std::ranges::all_of(picked, [](const Ref<QuizButton>& b) { return b->IsAnswerCorrect(); });
    std::vector<std::string> ids;
    for (const Ref<QuizButton>& b : picked) ids.push_back(b->Answer().AnswerResourceId);
    // Two right picks get the double sound. If only the second is right, it gets the plain one,
    // although the verdict published for the question is wrong.
    const std::string sound = allCorrect ? "CorrectDouble" : button.IsAnswerCorrect() ? "Correct" : "";
    PublishPick(definition, location, allCorrect, true, std::move(ids), sound);
    QuestionComplete.Invoke();
}

std::string MultipleChoiceTextMinigameElementControl::GetWikiWords() const {
    return element ? WikiWordsWith(element->Answers) : QuestionText();
}

}  // namespace Praxim
