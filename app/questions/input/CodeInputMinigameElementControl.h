#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"

namespace Praxim {

class Button;
class RectTransform;
class RichText;
struct CodeInputMinigameElement;

/// A question answered with a number pad: one box per digit of the answer, with its full stops and commas standing
/// between them. Confirmed with the page's button; a wrong code is shown right a second later.
class CodeInputMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<CodeInputMinigameElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override;
    /// The first call judges the code and keeps the page; later ones let it move on.
    bool Continue(QuestionsPage& questionsPage) override;

    /// Bound to the number pad's keys. Digits beyond the boxes are ignored.
    void EnterNumber(std::string number);
    /// Bound to the delete key.
    void RemoveLast();
    /// The page's button offers to send the code once it holds a digit.
    void OfferAnswer();
    void SetButtonsInteractable(bool interactable);

    /// What the digit boxes hold, left to right.
    std::string Entry() const;
    const std::string& CorrectAnswer() const { return correctAnswer; }
    int NumDigits() const { return numDigits; }
    bool HideFeedback() const;
    const std::string& Prefix() const { return prefix; }
    const std::string& Postfix() const { return postfix; }
    /// None when the panel was given another kind of element.
    const std::shared_ptr<const CodeInputMinigameElement>& UserInput() const { return userInput; }

private:
    void OnMinigameSet() override;
    /// The keyboard's digits and Backspace work as the pad's keys while the question is shown and open.
    void OnUpdate() override;
    /// The prefix, postfix and separators follow a change of language.
    void Reword() override;
    void CreateBoxes(const std::string& answer);
    void ShowCorrectDigits();

    Ref<SceneObject> answerElementTemplate;
    Ref<RectTransform> answerElementsContainer;
    std::vector<Ref<Button>> numPadButtons;
    /// Shown beside the code once it is judged, so that right and wrong differ by more than the digits' colour.
    Ref<SceneObject> rightMark;
    Ref<SceneObject> wrongMark;
    std::vector<Ref<RichText>> answerElements;
    /// One entry a character of the answer: the box's text where it is a separator, none where not.
    std::vector<Ref<RichText>> separators;
    int currentIndex = 0;
    int numDigits = 0;
    std::string correctAnswer;
    bool hasAnswered = false;
    bool shown = false;
    StringObservable prefix{this, "Prefix"};
    StringObservable postfix{this, "Postfix"};
    std::shared_ptr<const CodeInputMinigameElement> userInput;
};

}  // namespace Praxim
