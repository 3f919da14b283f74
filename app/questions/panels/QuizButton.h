#pragma once

#include <optional>
#include <string>

#include "app/questions/panels/QuestionAnswer.h"
#include "engine/core/Color.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/color/NamedColors.h"

namespace Praxim {

class QuizButton;

using EngineQuizButtonEvent = EngineEvent<QuizButton&>;

/// The base of every tappable answer of a question. Its view calls `OnSelect` on a tap; the panel listens to
/// `AnswerSelected` and then asks it to show its verdict.
class QuizButton : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<QuizButton>& type);

    /// Magenta where no colour is set.
    Color CorrectColor() const { return correctColor.value_or(C::Magenta); }
    Color IncorrectColor() const { return incorrectColor.value_or(C::Magenta); }
    Color NeutralColor() const { return neutralColor.value_or(C::Magenta); }
    Color GrayColor() const { return grayColor.value_or(C::Magenta); }

    bool IsDisabled() const { return isDisabled; }
    void SetIsDisabled(bool value);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);

    const QuestionAnswer& Answer() const { return answer; }
    bool IsAnswerCorrect() const { return answer.IsCorrect; }
    const std::string& AnswerText() const { return answerText; }

    /// Shows the answer's localized text.
    virtual void SetQuestionAnswer(QuestionAnswer questionAnswer);
    /// Shows the disabled and selected states.
    virtual void UpdateInteraction() {}
    /// The verdict on a tapped answer.
    virtual void ShowFeedback() {}
    /// What an answer that was not tapped shows once the question is over.
    virtual void ShowCorrectHint() {}
    /// Selects it and raises `AnswerSelected`, unless it is disabled or selected already.
    virtual void OnSelect();
    virtual void Unload() {}
    virtual void SetFontSize(int /*size*/) {}

    /// Takes the theme's verdict colours, unless all four colours are set.
    void LoadColors();
    /// A right answer shows right, picked or not; a wrong one shows wrong only where it was picked.
    Color GetStatusColor() const;
    /// The style class for the same: "positive-score", "negative-score" or none.
    std::string GetStatusClass() const;

    EngineQuizButtonEvent AnswerSelected;

protected:
    void OnCreated() override { LoadColors(); }
    /// A disabled or selected answer no longer ripples under the finger.
    void StopRippleOnceUsed();
    virtual void OnQuestionAnswerSet() {}

private:
    void Reword(const std::string& /*language*/) { answerText.Set(answer.Alternative.Text.Value()); }
    std::optional<Color> correctColor;
    std::optional<Color> incorrectColor;
    std::optional<Color> neutralColor;
    std::optional<Color> grayColor = Color(0, 0, 0, 0.5f);
    bool isDisabled = false;
    bool isSelected = false;
    QuestionAnswer answer;
    StringObservable answerText{this, "AnswerText"};
};

}  // namespace Praxim
