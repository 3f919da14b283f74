/*
 * Builds and runs a question answered by tapping one picture. OnMinigameSet picks one right
 * answer, fills up with wrong ones and creates their buttons in shuffled order; BeginShowMinigame
 * then shows the question, or passes it over when the element or its answers are missing. A tap
 * comes back through OnAnswerSelected, which shows the verdicts, publishes the pick and completes
 * the question. Meanwhile ApplyCellHeight runs on every update and fits the cells to the canvas.
 */
#include "app/questions/images/MultipleChoiceImagesMinigameElementControl.h"

#include <algorithm>
#include <iterator>

#include "app/questions/panels/QuizButton.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/WrappingLayout.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"

namespace Praxim {

namespace {

constexpr const char* WrongData = "MultipleChoiceImagesMinigameElementControl created without the correct data";

// A phone held upright has a canvas 1920 high or more, a tablet's 3:4 one of 1440; between them the cells shrink in
// proportion. Two cells of the short height, the question and the caption fit between the bars at 3:4.
constexpr float TallCanvas = 1920;
constexpr float ShortCanvas = 1440;
constexpr float FewCellHeight = 500;
constexpr float GridCellHeight = 460;
constexpr float ShortCellHeight = 300;

}  // namespace

void MultipleChoiceImagesMinigameElementControl::Describe(
    TypeBuilder<MultipleChoiceImagesMinigameElementControl>& type) {
    using Self = MultipleChoiceImagesMinigameElementControl;
    type.Base<QuestionPanel>()
        .Field("buttonTemplate", &Self::buttonTemplate)
        .Field("gridLayoutGroup", &Self::gridLayoutGroup)
        .Field("footerText", &Self::footerText)
        .Field("roundCells", &Self::roundCells)
        .Property("QuestionText", &Self::QuestionText);
}

void MultipleChoiceImagesMinigameElementControl::OnMinigameSet() {
    multipleChoice = std::dynamic_pointer_cast<const MultipleChoiceImagesMinigameElement>(Minigame());
    if (!multipleChoice) return;

    // Two pictures side by side would be too small to tell apart; three and more make a grid of squares.
    fewAnswers = multipleChoice->AnswerCount < 3;
    if (gridLayoutGroup) gridLayoutGroup->SetColumns(fewAnswers ? 1 : 2);
    // ApplyCellHeight compares the canvas height alone, so a changed fewAnswers would go unnoticed
    // on the same canvas. No canvas is -1 high, so the next call sets the cells.
    appliedFor = -1;
    ApplyCellHeight();

    std::vector<std::shared_ptr<MultipleChoiceAnswer>> all;
    std::ranges::copy_if(multipleChoice->Answers, std::back_inserter(all),
                         [](const auto& answer) { return answer != nullptr; });
    const int count = static_cast<int>(all.size());
    const int wanted = multipleChoice->AnswerCount;
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> chosen;
    // Asking for as many as there are covers the whole list, and the loop stops at the first right
    // answer it meets. Of two right pictures just one is shown.
    for (const auto& answer : MoreEnumerable::RandomSubset(all, count)) {
        if (answer->IsCorrect) {
            chosen.push_back(answer);
            break;
        }
    }
    for (const auto& answer : MoreEnumerable::RandomSubset(all, count)) {
        // The right answer already holds a place. With an AnswerCount of 4, one right and five
        // wrong answers, three wrong ones join it; with two wrong ones the grid has three
        // pictures.
        if (std::ssize(chosen) >= wanted) break;
        if (!answer->IsCorrect) chosen.push_back(answer);
    }

    // The right answer was put in first, so without this shuffle its place would give it away.
    for (const auto& answer : MoreEnumerable::Randomized(chosen)) {
        const Ref<QuizButton> button = Instantiate(buttonTemplate)->GetComponent<QuizButton>();
        button->Object().SetParent(gridLayoutGroup->Object(), Keep::LocalPlacement);
        buttons.push_back(button);
        button->Object().SetName(answer->ResourceId);
        button->AnswerSelected.AddListener({this, &MultipleChoiceImagesMinigameElementControl::OnAnswerSelected});
        button->SetQuestionAnswer(QuestionAnswer::Of(answer));
    }
}

float MultipleChoiceImagesMinigameElementControl::CellHeightFor(float canvasHeight, bool fewAnswers) {
    // A canvas 1680 high lies halfway: t = 240 / 480 = 0.5, which gives 300 + 200 * 0.5 = 400 for
    // few answers and 380 for a grid. The clamp holds the height at 300 below 1440 and at its full
    // value above 1920.
    const float t = std::clamp((canvasHeight - ShortCanvas) / (TallCanvas - ShortCanvas), 0.0f, 1.0f);
    return ShortCellHeight + ((fewAnswers ? FewCellHeight : GridCellHeight) - ShortCellHeight) * t;
}

void MultipleChoiceImagesMinigameElementControl::ApplyCellHeight() {
    if (!gridLayoutGroup) return;
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->RootCanvas() : Ref<Canvas>();
    // Before the panel is on a canvas, a phone's.
    const float canvasHeight = root ? root->GetRectTransform().Size().y : TallCanvas;
    // This runs on every update, so the layout is touched again only when the canvas height has
    // changed, as when the screen is turned.
    if (canvasHeight == appliedFor) return;
    appliedFor = canvasHeight;
    // A width of 0 shares the grid's width between its columns.
    const float height = CellHeightFor(canvasHeight, fewAnswers);
    gridLayoutGroup->SetCellSize(Vector2(roundCells ? height : 0, height));
}

void MultipleChoiceImagesMinigameElementControl::BeginShowMinigame() {
    QuestionPanel::BeginShowMinigame();
    if (!multipleChoice) {
        CompleteUnplayable(WrongData);
        return;
    }
    const LabelWording remaining = RemainingAnswersWording(0, 1, false);
    ShowFooter(footerText, remaining);
    UpdateContinueButton(false, remaining);
    ShowQuestionText(questionText, multipleChoice->Question.Text);
    // With no button to tap, OnAnswerSelected would never come to complete the question.
    if (buttons.empty()) CompleteUnplayable("A picture question without answers is passed over");
}

void MultipleChoiceImagesMinigameElementControl::OnAnswerSelected(QuizButton& button) {
    if (footerText) footerText->SetText("");
    ShowCorrectHints(buttons);
    // Picture buttons skip the picked one in ShowCorrectHint, so its verdict is shown here, right
    // or wrong.
    button.ShowFeedback();
    // The points start from the middle of the button, 20 beyond its Max().y: a button from x 100
    // to 500 with a Max().y of 900 gives (300, 920).
    const Rect rect = RectTransformExtensions::GetScreenRect(button.GetRectTransform());
    const bool correct = button.IsAnswerCorrect();
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(correct, button.Answer().CompetenceAnswer.get()),
                EventLocation::Screen(rect.Center().x, rect.Max().y + 20), correct, true,
                std::vector<std::string>{button.Answer().AnswerResourceId});
    QuestionComplete.Invoke();
}

void MultipleChoiceImagesMinigameElementControl::OnUnload() {
    for (const Ref<QuizButton>& button : buttons) {
        // A button may already be gone along with its object. A picture button lets go of its
        // sprite in Unload.
        if (button) button->Unload();
    }
}

}  // namespace Praxim
