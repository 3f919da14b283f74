/*
 * Shows two answers side by side, one right and one wrong on random sides, and plays the outcome
 * of the first tap. Each answer control shows a text or a picture, reports clicks until its input
 * is disabled, and hands out recolouring tweens that the pair strings into one sequence. SetAnswer
 * has to come before Show and GiveFeedback, since it decides which side is correct. AnswerGiven is
 * raised at the tap, AnswerCompleted only when the closing movement has ended.
 */
#include "app/questions/chain/ChoiceChainAnswerPairControl.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "framework/minigames/model/MediaElement.h"
#include "framework/services/config/App.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

namespace {

// Shared by the slide of the answers and the fade of the arrows, so that Ready, called at the end
// of the fade, comes as the answers arrive.
constexpr float EntranceSeconds = 0.35f;

}  // namespace

void ChoiceChainAnswerControl::Describe(TypeBuilder<ChoiceChainAnswerControl>& type) {
    using Self = ChoiceChainAnswerControl;
    type.Base<ObservableBehaviour>()
        .Field("backgroundImage", &Self::backgroundImage)
        .Field("frameImage", &Self::frameImage)
        .Field("textObject", &Self::textObject)
        .Property("AnswerText", &Self::AnswerText)
        .Property("AnswerImage", &Self::AnswerImage)
        .Property("HasImage", &Self::HasImage)
        .Property("IsMarkedRight", &Self::IsMarkedRight)
        .Property("IsMarkedWrong", &Self::IsMarkedWrong)
        .Method("OnClick", &Self::OnClick);
}

// Reads the text from the answer again, which gives its wording in the language now set. Only text
// answers subscribe to this.
void ChoiceChainAnswerControl::Reword(const std::string& /*language*/) {
    if (answer) answerText.Set(answer->Alternative.Text.Value());
}

void ChoiceChainAnswerControl::SetAnswer(const CompetenceAnswer& shown) {
    // Kept as a pointer for Reword, so the answer must outlive this control or its subscription.
    answer = &shown;
    resourceId = shown.ResourceId;
    // Hidden until SetColor shows it in the colour of a verdict.
    if (frameImage) frameImage->Object().SetActive(false);
    if (!shown.Alternative.HasImage()) {
        answerText.Set(shown.Alternative.Text.Value());
        auto& languageChanged = App::State::Events::OnLanguageChanged();
        // Removed first, so that a control given another answer does not listen twice.
        languageChanged.RemoveListener({this, &ChoiceChainAnswerControl::Reword});
        languageChanged.Subscribe({this, &ChoiceChainAnswerControl::Reword});
        return;
    }
    hasImage.Set(true);
    QuizAssetPool::Instance().GetSprite(shown.Alternative.Image, {this, &ChoiceChainAnswerControl::SetSprite});
    if (backgroundImage) Tweens::Recolor(*backgroundImage, Color(1, 1, 1), 0.2f).SetEase(Ease::OutCubic);
}

void ChoiceChainAnswerControl::OnClick() {
    if (!isDisabled) Click.Invoke();
}

// Sets both flags, so exactly one of them is true afterwards; before the first call the answer has
// no verdict.
void ChoiceChainAnswerControl::Mark(bool right) {
    isMarkedRight.Set(right);
    isMarkedWrong.Set(!right);
}

Tween ChoiceChainAnswerControl::SetColor(Color color, float duration) {
    // A picture would hide a coloured background, so its frame takes the colour; a text answer
    // colours its background.
    const Ref<Image>& target = hasImage ? frameImage : backgroundImage;
    // Without a graphic to colour, the caller gets an empty tween.
    if (!target) return {};
    // Without its styling element the style sheet no longer puts the colour back.
    if (const Ref<QuorbleElement> styling = target->GetComponent<QuorbleElement>()) styling->DestroyImmediate();
    // Takes effect as soon as this is called, not when the returned tween gets its turn in a
    // sequence.
    target->Object().SetActive(true);
    if (textObject) QuorbleElement::AddComponentInitializedWith(*textObject, {"body1", "score-content"});
    return Tweens::Recolor(*target, color, duration).SetEase(Ease::OutCubic);
}

void ChoiceChainAnswerPairControl::Describe(TypeBuilder<ChoiceChainAnswerPairControl>& type) {
    using Self = ChoiceChainAnswerPairControl;
    type.Base<ObservableBehaviour>()
        .Field("midArrowsCanvasGroup", &Self::midArrowsCanvasGroup)
        .Field("leftAnswer", &Self::leftAnswer)
        .Field("rightAnswer", &Self::rightAnswer)
        .Field("middleAnchor", &Self::middleAnchor)
        .Field("leftInAnchor", &Self::leftInAnchor)
        .Field("leftOutAnchor", &Self::leftOutAnchor)
        .Field("rightInAnchor", &Self::rightInAnchor)
        .Field("rightOutAnchor", &Self::rightOutAnchor)
        .Field("grayColor", &Self::grayColor)
        .Property("IndexColor", &Self::IndexColor)
        .Property("ShowCorrect", &Self::ShowCorrect);
}

void ChoiceChainAnswerPairControl::OnCreated() {
    if (leftAnswer) leftAnswer->Click.AddListener({this, &ChoiceChainAnswerPairControl::OnLeftClicked});
    if (rightAnswer) rightAnswer->Click.AddListener({this, &ChoiceChainAnswerPairControl::OnRightClicked});
}

void ChoiceChainAnswerPairControl::SetAnswer(const ChoiceChainAnswerPair& pair, int) {
    // The pair and both its answers are kept by address, so the caller must keep the pair alive
    // while it is shown.
    answerPair = &pair;
    // A draw of 0.7 puts the correct answer on the left, one of 0.5 or less on the right.
    const bool correctOnLeft = Engine::Current().State<Random>().Value() > 0.5f;
    correctAnswer = correctOnLeft ? leftAnswer : rightAnswer;
    incorrectAnswer = correctOnLeft ? rightAnswer : leftAnswer;
    correctAnswer->SetAnswer(pair.Correct);
    incorrectAnswer->SetAnswer(pair.Incorrect);
    correctAnswer->Object().SetName(pair.Correct.ResourceId);
    incorrectAnswer->Object().SetName(pair.Incorrect.ResourceId);
}

// A missing anchor gives the local origin. The position is used unchanged for the answers, so
// anchors and answers need parents with the same local space.
Vector3 ChoiceChainAnswerPairControl::Place(const Ref<RectTransform>& anchor) const {
    return anchor ? anchor->LocalPosition() : Vector3();
}

// Puts both answers at their outer anchors before the tweens start, so that they slide in from the
// sides. Without arrows there is no fade to wait for, and Ready is called at once.
void ChoiceChainAnswerPairControl::Show() {
    leftAnswer->GetRectTransform().SetLocalPosition(Place(leftOutAnchor));
    rightAnswer->GetRectTransform().SetLocalPosition(Place(rightOutAnchor));
    Tweens::LocalMove(leftAnswer->GetRectTransform(), Place(leftInAnchor), EntranceSeconds).SetEase(Ease::OutCubic);
    Tweens::LocalMove(rightAnswer->GetRectTransform(), Place(rightInAnchor), EntranceSeconds).SetEase(Ease::OutCubic);
    if (midArrowsCanvasGroup) {
        midArrowsCanvasGroup->SetAlpha(0);
        Tweens::Fade(*midArrowsCanvasGroup, 1, EntranceSeconds)
            .SetEase(Ease::OutCubic)
            .OnComplete({this, &ChoiceChainAnswerPairControl::Ready});
    } else {
        Ready();
    }
}

// Time counts from the end of the entrance, not from the call to Show.
void ChoiceChainAnswerPairControl::Ready() {
    spawnTime = Time::Now();
}

void ChoiceChainAnswerPairControl::GiveFeedback(const Ref<ChoiceChainAnswerControl>& tapped) {
    // Only the first tap counts. The selection is stored before AnswerGiven is raised, so a tap
    // that a listener sets off is also ignored.
    if (selectedAnswer) return;
    clickedTime = Time::Now();
    selectedAnswer = tapped;
    isCorrect = tapped == correctAnswer;
    AnswerGiven.Invoke(isCorrect);
    leftAnswer->DisableInput();
    rightAnswer->DisableInput();
    const ThemeColors& theme = ThemeColors::Current();
    indexColor.Set(isCorrect ? theme.Positive : theme.Negative);

    // A right answer takes 0.3 s to colour and 0.5 s to move, so Finished runs after 0.8 s. A
    // wrong one adds a pause of 0.1 s and 0.2 s of greying, which makes 1.1 s.
    const Sequence sequence = Tweens::NewSequence(this);
    sequence.Append(correctAnswer->SetColor(theme.Positive, 0.3f));
    // The marks appear at once, while the colours follow with the sequence.
    correctAnswer->Mark(true);
    if (!isCorrect) {
        incorrectAnswer->Mark(false);
        sequence.Join(incorrectAnswer->SetColor(theme.Negative, 0.3f))
            .AppendInterval(0.1f)
            .Append(correctAnswer->SetColor(grayColor, 0.2f));
    }
    // The wrong answer leaves on its own side, so it does not cross the correct one on its way to
    // the middle.
    const Ref<RectTransform>& away = incorrectAnswer == leftAnswer ? leftOutAnchor : rightOutAnchor;
    sequence
        .Append(Tweens::LocalMove(correctAnswer->GetRectTransform(), Place(middleAnchor), 0.5f).SetEase(Ease::OutCubic))
        .Join(Tweens::LocalMove(incorrectAnswer->GetRectTransform(), Place(away), 0.3f).SetEase(Ease::OutCubic));
    if (midArrowsCanvasGroup) sequence.Join(Tweens::Fade(*midArrowsCanvasGroup, 0, 0.35f).SetEase(Ease::OutCubic));
    sequence.AppendCallback({this, &ChoiceChainAnswerPairControl::Finished});
}

// The result is set before the event, so that listeners to AnswerCompleted find it up to date.
void ChoiceChainAnswerPairControl::Finished() {
    showCorrect.Set(isCorrect);
    AnswerCompleted.Invoke();
}

}  // namespace Praxim
