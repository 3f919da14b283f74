#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "engine/core/Color.h"
#include "engine/scene/Routine.h"

namespace Praxim {

class InputField;
class MinigameElementBase;
struct UserInputMinigameElement;

/// What the typed-answer kinds share: the element's switch that keeps a wrong answer from being followed by the right
/// one.
namespace InputFeedback {
inline constexpr const char* SkipInputGameFeedbackKey = "SkipFeedback";
bool IsHidden(const MinigameElementBase* element);
}  // namespace InputFeedback

/// A question answered by typing. The text is right when it is the answer or one of its alternatives, whatever the
/// case and the blanks at either end. It is submitted once, by the panel's button or Return; a wrong answer is then
/// erased and the right one typed in its place.
class UserInputMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<UserInputMinigameElementControl>& type);

    /// Whether the text is the expected one, whatever its case and the blanks at either end.
    static bool Matches(std::string_view typed, std::string_view expected);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override { return QuestionText(); }
    /// The first call judges the text and keeps the page; later ones let it move on.
    bool Continue(QuestionsPage& questionsPage) override;

    /// Bound to the submit button. A blank answer is not sent.
    void Submit();
    /// Bound to the field's end of editing: submits when Return or Enter ended it, not when the field lost the
    /// keyboard otherwise.
    void OnEndEdit();
    /// Bound to the field's changes: whether there is an answer to send.
    void UpdateCanSubmit();

    bool HideFeedback() const { return InputFeedback::IsHidden(Minigame().get()); }
    bool HasAnswered() const { return hasAnswered; }
    bool ShowCorrect() const { return showCorrect; }
    bool ShowIncorrect() const { return showIncorrect; }
    bool ShowSubmit() const { return showSubmit; }
    bool ShowSubmitText() const { return showSubmitText; }
    bool CanSubmit() const { return canSubmit; }
    const Color& ButtonColor() const { return buttonColor; }
    void SetButtonColor(Color value) { buttonColor.Set(value); }
    /// None when the panel was given another kind of element.
    const std::shared_ptr<const UserInputMinigameElement>& UserInput() const { return userInput; }

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    /// The right answer that stands in for a wrong one is the one of the language chosen now.
    void Reword() override;
    bool Judge();
    std::string Typed() const;
    Routine ShowAnswer(std::string answer);

    Ref<InputField> inputField;
    bool hasAnswered = false;
    bool isCorrected = false;
    RoutineHandle answerAnimation;
    ColorObservable buttonColor{this, "ButtonColor"};
    BoolObservable showCorrect{this, "ShowCorrect"};
    BoolObservable showIncorrect{this, "ShowIncorrect"};
    BoolObservable showSubmit{this, "ShowSubmit"};
    BoolObservable showSubmitText{this, "ShowSubmitText"};
    BoolObservable canSubmit{this, "CanSubmit"};
    std::shared_ptr<const UserInputMinigameElement> userInput;
};

}  // namespace Praxim
