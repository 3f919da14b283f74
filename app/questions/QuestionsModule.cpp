/*
 * Registers the component types of the questions area: the page, the shared panel classes, and the
 * controls, buttons and markers of each question kind. `RegisterQuestions` is the single entry
 * point and makes one `RegisterTypes` call per group of related types. Registration is only half
 * of what a question kind needs. `QuestionsPage` chooses the panel to show, through a template
 * field and a branch in `GetMinigamePanelFor`, so a new kind has to be added there as well.
 */
#include "app/questions/QuestionsModule.h"

#include "app/questions/QuestionsPage.h"
#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "app/questions/bubbles/BubbleAnswerButtons.h"
#include "app/questions/bubbles/BubblesDynamicTextController.h"
#include "app/questions/bubbles/BubblesImageMinigameElementControl.h"
#include "app/questions/bubbles/BubblesPanel.h"
#include "app/questions/bubbles/BubblesSolutionMarkers.h"
#include "app/questions/bubbles/BubblesTextMinigameElementControl.h"
#include "app/questions/bubbles/QuizBubblesButton.h"
#include "app/questions/carousel/ImageCarousel.h"
#include "app/questions/carousel/ImageCarouselMinigameElementControl.h"
#include "app/questions/chain/ChoiceChainAnswerPairControl.h"
#include "app/questions/chain/ChoiceChainMinigameElementControl.h"
#include "app/questions/choice/MultipleChoiceTextAnswerButton.h"
#include "app/questions/choice/MultipleChoiceTextMinigameElementControl.h"
#include "app/questions/connect/ConnectAnswerBezierLine.h"
#include "app/questions/connect/ConnectMinigameElementControl.h"
#include "app/questions/connect/ConnectTextButton.h"
#include "app/questions/dialogue/DialogueButton.h"
#include "app/questions/dialogue/DialogueMinigameElementControl.h"
#include "app/questions/hotspot/HotspotAnswerFeedback.h"
#include "app/questions/hotspot/HotspotMinigameElementControl.h"
#include "app/questions/images/MultipleChoiceImageAnswerButton.h"
#include "app/questions/images/MultipleChoiceImagesMinigameElementControl.h"
#include "app/questions/info/ComplianceMinigameElementControl.h"
#include "app/questions/info/InfoMinigameElementControl.h"
#include "app/questions/input/CodeInputMinigameElementControl.h"
#include "app/questions/input/NumberPadShape.h"
#include "app/questions/input/UserInputMinigameElementControl.h"
#include "app/questions/panels/MediaQuestionPanel.h"
#include "app/questions/panels/QuestionPanel.h"
#include "app/questions/panels/QuizButton.h"
#include "app/questions/ranking/RankTextAlternativeButton.h"
#include "app/questions/ranking/RankingMinigameElementControl.h"
#include "app/questions/simulation/SimulationLeaving.h"
#include "app/questions/simulation/SimulationMinigameElementControl.h"
#include "app/questions/swipe/QuickSwipeButton.h"
#include "app/questions/swipe/QuickSwipeElementControl.h"
#include "app/questions/truefalse/TrueFalseMinigameElementControl.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

// The engine argument is left unnamed because nothing here uses it. Some types, such as `DropIcon`
// and `HotspotPanel`, have no header of their own name in the list above; they come in through
// another one.
void RegisterQuestions(Engine&) {
    // `QuestionPanel` is the component that `QuestionsPage::Preload` asks for on every template it
    // instantiates.
    RegisterTypes<QuestionPanel, QuizButton, MediaQuestionPanel, QuestionsPage>();
    RegisterTypes<MultipleChoiceTextAnswerButton, MultipleChoiceOneTextAnswerButton,
                  MultipleChoiceMultipleTextAnswersButton, MultipleChoiceTextMinigameElementControl>();
    RegisterTypes<TrueFalseMinigameElementControl>();
    RegisterTypes<DialogueButton, DialogueMinigameElementControl>();
    RegisterTypes<SimulationMinigameElementControl, SimulationLeaving>();
    // Both belong to info elements: the page picks the compliance template when "IsCompliance" is
    // set on the element or its container.
    RegisterTypes<InfoMinigameElementControl, ComplianceMinigameElementControl>();
    // The page uses its drop template both for image choices flagged "IsDrop" and for
    // `DropMinigameElement`.
    RegisterTypes<MultipleChoiceImageAnswerButton, DropIcon, MultipleChoiceImagesMinigameElementControl>();
    // Process steps are hotspot elements too, told apart by the element's own "IsProcessStep"
    // flag.
    RegisterTypes<HotspotCorrectAnswerFeedback, HotspotIncorrectAnswerFeedback, HotspotPanel,
                  HotspotMinigameElementControl, ProcessStepMinigameElementControl>();
    RegisterTypes<CarouselImage, ImageCarousel, ImageCarouselMinigameElementControl>();
    // Text and image answers have separate buttons, markers and controls, as the page has a
    // separate template for each, chosen by `IsImageAnswers`.
    RegisterTypes<QuizBubblesButton, BubbleTextAnswerButton, BubbleImageAnswerButton, BubblesDynamicTextController,
                  BubblesTextSolutionMarker, BubblesImageSolutionMarker, BubblesPanel,
                  BubblesTextMinigameElementControl, BubblesImageMinigameElementControl>();
    RegisterTypes<ChoiceChainAnswerControl, ChoiceChainAnswerPairControl, ChoiceChainMinigameElementControl>();
    RegisterTypes<RankTextAlternativeButton, RankingMinigameElementControl>();
    // Text input and code input are different element classes to the page, each with its own
    // template.
    RegisterTypes<UserInputMinigameElementControl, CodeInputMinigameElementControl, NumberPadShape>();
    RegisterTypes<ConnectTextButton, ConnectAnswerBezierLine, ConnectMinigameElementControl>();
    RegisterTypes<QuickSwipeButton, QuickSwipeImageButton, QuickSwipeElementControl>();
    RegisterTypes<DynamicTextComponent, DynamicTextKey, DynamicTextWord, DynamicTextLine, DynamicTextSpace>();
    // For `BlanksMinigameElement` the page uses the field called `uniteMinigameElementTemplate`,
    // so a search for "blanks" among its templates finds nothing.
    RegisterTypes<BlanksTextButtonOverlay, BlanksTextButton, BlanksPlaceholder, BlanksMinigameElementControl>();
}

}  // namespace Praxim
