/*
 * Takes a code from a number pad or the keyboard and judges it. OnMinigameSet has CreateBoxes lay
 * out a box per character of the answer; EnterNumber and RemoveLast then move currentIndex along
 * the digit boxes, and OfferAnswer keeps the page's button in step. Continue compares the typed
 * digits with correctAnswer, locks the input, publishes the pick and completes the question. Keys
 * count between the moment shown is set and the moment hasAnswered is.
 */
#include "app/questions/input/CodeInputMinigameElementControl.h"

#include <variant>

#include "app/questions/QuestionsPage.h"
#include "app/questions/input/UserInputMinigameElementControl.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/overlays/OverlayPanel.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

namespace {

constexpr float CorrectionDelaySeconds = 1;
constexpr float SeparatorWidth = 10;
/// Above the middle of the boxes, in screen pixels.
constexpr float ScorePopupRise = 100;

void SetStatus(RichText& box, bool correct) {
    QuorbleElement::AddComponentInitializedWith(box.Object(), {correct ? "positive-score" : "negative-score"});
}

}  // namespace

void CodeInputMinigameElementControl::Describe(TypeBuilder<CodeInputMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("answerElementTemplate", &CodeInputMinigameElementControl::answerElementTemplate)
        .Field("answerElementsContainer", &CodeInputMinigameElementControl::answerElementsContainer)
        .Field("numPadButtons", &CodeInputMinigameElementControl::numPadButtons)
        .Field("rightMark", &CodeInputMinigameElementControl::rightMark)
        .Field("wrongMark", &CodeInputMinigameElementControl::wrongMark)
        .Property("Prefix", &CodeInputMinigameElementControl::Prefix)
        .Property("Postfix", &CodeInputMinigameElementControl::Postfix)
        .Property("HideFeedback", &CodeInputMinigameElementControl::HideFeedback)
        .Method("EnterNumber", &CodeInputMinigameElementControl::EnterNumber)
        .Method("RemoveLast", &CodeInputMinigameElementControl::RemoveLast);
}

bool CodeInputMinigameElementControl::HideFeedback() const {
    return InputFeedback::IsHidden(Minigame().get());
}

void CodeInputMinigameElementControl::OnMinigameSet() {
    userInput = std::dynamic_pointer_cast<const CodeInputMinigameElement>(Minigame());
    if (!userInput) {
        Log::Write(this, "CodeInputMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(userInput->Question);
    prefix.Set(userInput->Prefix.Value());
    postfix.Set(userInput->Postfix.Value());
    CreateBoxes(userInput->Answer.Value());
}

void CodeInputMinigameElementControl::Reword() {
    if (!userInput) return;
    prefix.Set(userInput->Prefix.Value());
    postfix.Set(userInput->Postfix.Value());
    // The other language may write the code's separators otherwise ("0.5", "0,5"); the digits typed stay.
    const std::string answer = userInput->Answer.Value();
    // There is one separators entry per character of the answer the boxes were built from. "0,5"
    // fits the boxes of "0.5"; "1000" does not fit those of "1,000", and the boxes then stay as
    // they are.
    if (answer.size() != separators.size()) return;
    for (size_t i = 0; i < answer.size(); ++i) {
        const bool separator = answer[i] == '.' || answer[i] == ',';
        // All positions are checked before any text is changed, so a mismatch never leaves the
        // separators half translated.
        if (separator != static_cast<bool>(separators[i])) return;
    }
    for (size_t i = 0; i < answer.size(); ++i) {
        if (const Ref<RichText>& separator = separators[i]) separator->SetText(std::string(1, answer[i]));
    }
}

// "12.5" gives four boxes, a correctAnswer of "125", a numDigits of 3 and one filled entry in
// separators, at index 2. The digit boxes, correctAnswer and numDigits must grow together:
// EnterNumber uses numDigits as the bound of answerElements, and ShowCorrectDigits takes the same
// index for the same digit.
void CodeInputMinigameElementControl::CreateBoxes(const std::string& answer) {
    answerElements.clear();
    separators.clear();
    numDigits = 0;
    currentIndex = 0;
    correctAnswer.clear();
    if (!answerElementsContainer) return;
    for (const char character : answer) {
        const Ref<SceneObject> box = Instantiate(answerElementTemplate, answerElementsContainer->Object());
        const Ref<RichText> text = box->GetComponentInChildren<RichText>();
        const bool separator = character == '.' || character == ',';
        // Characters that are no separator get an empty entry, or the indices would no longer
        // match the answer's in Reword.
        separators.push_back(separator ? text : Ref<RichText>{});
        if (character >= '0' && character <= '9') {
            correctAnswer += character;
            answerElements.push_back(text);
            ++numDigits;
        } else if (separator) {
            if (text) text->SetText(std::string(1, character));
            if (const Ref<LayoutElement> layout = box->GetComponent<LayoutElement>()) {
                layout->SetPreferredWidth(SeparatorWidth);
                // A larger minimum width in the template could otherwise keep the box wide.
                layout->SetMinWidth(SeparatorWidth);
            }
            if (const Ref<Image> background = box->GetComponent<Image>()) background->SetEnabled(false);
        }
    }
}

void CodeInputMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    SetButtonsInteractable(true);
    shown = true;
    // Comes after shown is set, since OfferAnswer does nothing before that.
    OfferAnswer();
}

// Until this question is shown, the page's button may still serve the one before it. After the
// answer, its wording is no longer this method's to set.
void CodeInputMinigameElementControl::OfferAnswer() {
    // A code with no digit in it is not sent.
    if (shown && !hasAnswered) UpdateContinueButton(currentIndex > 0, Worded("btn_answer"));
}

void CodeInputMinigameElementControl::OnUpdate() {
    // The next question waits unseen under this one, and a prompt over the page keeps the keys to itself.
    if (!shown || hasAnswered || OverlayPanel::Topmost()) return;
    Input& input = Input::Current();
    // In the order typed: on a busy device several keys come in one frame.
    for (const DeviceEvent& event : input.Events()) {
        const auto* stroke = std::get_if<KeyStroke>(&event);
        // This counts on the digit keys following one another in Key, so that Digit0 plus 7 gives
        // 7. An event that is no key stroke gives -1, and the range test below drops it before the
        // null stroke would be read.
        const int digit = stroke ? static_cast<int>(stroke->Key) - static_cast<int>(Key::Digit0) : -1;
        if (digit < 0 || digit > 9 || !stroke->IsDown || !input.WentDown(stroke->Key)) continue;
        input.Consume(stroke->Key);
        EnterNumber(std::to_string(digit));
    }
    if (input.WentDown(Key::Backspace)) {
        input.Consume(Key::Backspace);
        RemoveLast();
    }
    // Return confirms the code as the page's button does, once that can be pressed.
    if (input.WentDown(Key::Return) || input.WentDown(Key::KeypadEnter)) {
        input.Consume(Key::Return);
        input.Consume(Key::KeypadEnter);
        const Ref<QuestionsPage> page = GetComponentInParent<QuestionsPage>();
        // Going through the page instead of calling Continue here makes Return obey the same
        // button state as a tap.
        if (page && page->IsContinueButtonEnabled()) page->OnContinueClicked();
    }
}

void CodeInputMinigameElementControl::EnterNumber(std::string number) {
    // currentIndex is the next free box and runs from 0 to numDigits. With three boxes it is 3
    // after "125", and a fourth digit is dropped instead of reaching past the end of
    // answerElements.
    if (hasAnswered || currentIndex >= numDigits) return;
    if (const Ref<RichText>& box = answerElements[currentIndex]) box->SetText(number);
    ++currentIndex;
    OfferAnswer();
}

void CodeInputMinigameElementControl::RemoveLast() {
    if (hasAnswered || currentIndex < 1) return;
    // The step back comes first, because currentIndex points one past the last filled box.
    --currentIndex;
    if (const Ref<RichText>& box = answerElements[currentIndex]) box->SetText("");
    OfferAnswer();
}

void CodeInputMinigameElementControl::SetButtonsInteractable(bool interactable) {
    for (const Ref<Button>& key : numPadButtons) {
        if (key) key->SetInteractable(interactable);
    }
}

// Separators are not among answerElements, so the entry holds digits alone, as correctAnswer does.
// The template's text must start empty, or unfilled boxes would add to the entry; then "12" typed
// for "125" stays "12" and is judged wrong.
std::string CodeInputMinigameElementControl::Entry() const {
    std::string entry;
    for (const Ref<RichText>& box : answerElements) {
        if (box) entry += box->GetText();
    }
    return entry;
}

bool CodeInputMinigameElementControl::Continue(QuestionsPage&) {
    // False lets the page move on: after the code was judged, and also when there is no element to
    // answer.
    if (hasAnswered || !userInput) return false;
    // Nothing is sent, and the question stays.
    if (currentIndex == 0) return true;
    // Set before the feedback and the events below, so that whatever they set off can neither
    // change the code nor have it judged twice.
    hasAnswered = true;
    SetButtonsInteractable(false);
    const std::string entry = Entry();
    // Compared as text, so a leading zero counts: "05" is not "5".
    const bool correct = entry == correctAnswer;
    for (const Ref<RichText>& box : answerElements) {
        if (box) SetStatus(*box, correct);
    }
    if (const Ref<SceneObject>& mark = correct ? rightMark : wrongMark) mark->SetActive(true);
    // HideFeedback holds back just the later correction here; the colours and the mark are set
    // either way.
    if (!correct && !HideFeedback()) {
        Execute::Delayed(CorrectionDelaySeconds, {this, &CodeInputMinigameElementControl::ShowCorrectDigits});
    }

    std::optional<EventLocation> location;
    // Without a container the location stays empty, and the pick is published all the same.
    if (answerElementsContainer) {
        const Rect rect = RectTransformExtensions::GetScreenRect(*answerElementsContainer);
        location = EventLocation::Screen(rect.Center().x, rect.Center().y + ScorePopupRise);
    }
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(correct), location, correct, true,
                std::vector<std::string>{entry});
    QuestionComplete.Invoke();
    return true;
}

void CodeInputMinigameElementControl::ShowCorrectDigits() {
    for (size_t i = 0; i < answerElements.size() && i < correctAnswer.size(); ++i) {
        const Ref<RichText>& box = answerElements[i];
        if (!box) continue;
        // Boxes left empty are filled as well, so the full code stands there even after a short
        // entry.
        box->SetText(std::string(1, correctAnswer[i]));
        SetStatus(*box, true);
    }
}

std::string CodeInputMinigameElementControl::GetWikiWords() const {
    if (!userInput) return QuestionText();
    return userInput->Question.Text.Value() + " " + Postfix() + " " + Prefix();
}

}  // namespace Praxim
