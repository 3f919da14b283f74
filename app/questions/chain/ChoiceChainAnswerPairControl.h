#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/EngineEvent.h"
#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class CanvasGroup;
class Image;
class Sprite;
struct ChoiceChainAnswerPair;
struct CompetenceAnswer;

using EngineBoolEvent = EngineEvent<bool>;

/// One answer of a choice chain's pair: a card with a text or a picture, which takes its verdict's colour.
class ChoiceChainAnswerControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ChoiceChainAnswerControl>& type);

    void SetAnswer(const CompetenceAnswer& shown);
    void DisableInput() { isDisabled = true; }
    /// Bound to the card's tap.
    void OnClick();
    Tween SetColor(Color color, float duration);
    /// Marks it right or wrong by an icon, beside the verdict's colour.
    void Mark(bool right);

    const std::string& AnswerText() const { return answerText; }
    const std::shared_ptr<Sprite>& AnswerImage() const { return answerImage; }
    bool HasImage() const { return hasImage; }
    bool IsDisabled() const { return isDisabled; }
    bool IsMarkedRight() const { return isMarkedRight; }
    bool IsMarkedWrong() const { return isMarkedWrong; }
    const std::string& ResourceId() const { return resourceId; }
    /// The answer it holds, which lives as long as its element; none before `SetAnswer`.
    const CompetenceAnswer* Answer() const { return answer; }

    EngineEvent<> Click;

private:
    void Reword(const std::string& language);
    void SetSprite(const std::shared_ptr<Sprite>& sprite) { answerImage.Set(sprite); }

    Ref<Image> backgroundImage;
    Ref<Image> frameImage;
    /// Turns light on a verdict's colour.
    Ref<SceneObject> textObject;
    StringObservable answerText{this, "AnswerText"};
    SpriteObservable answerImage{this, "AnswerImage"};
    BoolObservable hasImage{this, "HasImage"};
    BoolObservable isMarkedRight{this, "IsMarkedRight"};
    BoolObservable isMarkedWrong{this, "IsMarkedWrong"};
    bool isDisabled = false;
    std::string resourceId;
    const CompetenceAnswer* answer = nullptr;
};

/// A pair of a right and a wrong answer, on random sides, of which the learner taps one. The right one then slides
/// into the middle, and the other one away.
class ChoiceChainAnswerPairControl final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ChoiceChainAnswerPairControl>& type);

    /// The pair lives as long as its element, which outlives the panel.
    void SetAnswer(const ChoiceChainAnswerPair& pair, int answerIndex);
    /// Slides the two answers in.
    void Show();

    /// Seconds from the moment the pair was ready to the tap.
    float TimeBonusTime() const { return static_cast<float>(clickedTime - spawnTime); }
    bool IsCorrect() const { return isCorrect; }
    /// The pair shown; none before `SetAnswer`.
    const ChoiceChainAnswerPair* AnswerPair() const { return answerPair; }
    const Ref<ChoiceChainAnswerControl>& CorrectAnswer() const { return correctAnswer; }
    const Ref<ChoiceChainAnswerControl>& IncorrectAnswer() const { return incorrectAnswer; }
    const Ref<ChoiceChainAnswerControl>& SelectedAnswer() const { return selectedAnswer; }
    Color IndexColor() const { return indexColor; }
    bool ShowCorrect() const { return showCorrect; }

    EngineBoolEvent AnswerGiven;
    EngineEvent<> AnswerCompleted;

private:
    void OnCreated() override;
    void OnLeftClicked() { GiveFeedback(leftAnswer); }
    void OnRightClicked() { GiveFeedback(rightAnswer); }
    void GiveFeedback(const Ref<ChoiceChainAnswerControl>& tapped);
    void Ready();
    void Finished();
    Vector3 Place(const Ref<RectTransform>& anchor) const;

    Ref<CanvasGroup> midArrowsCanvasGroup;
    Ref<ChoiceChainAnswerControl> leftAnswer;
    Ref<ChoiceChainAnswerControl> rightAnswer;
    Ref<RectTransform> middleAnchor;
    Ref<RectTransform> leftInAnchor;
    Ref<RectTransform> leftOutAnchor;
    Ref<RectTransform> rightInAnchor;
    Ref<RectTransform> rightOutAnchor;
    Color grayColor = Color(0.54f, 0.58f, 0.66f);
    Ref<ChoiceChainAnswerControl> correctAnswer;
    Ref<ChoiceChainAnswerControl> incorrectAnswer;
    Ref<ChoiceChainAnswerControl> selectedAnswer;
    const ChoiceChainAnswerPair* answerPair = nullptr;
    double spawnTime = 0;
    double clickedTime = 0;
    bool isCorrect = false;
    ColorObservable indexColor{this, "IndexColor"};
    BoolObservable showCorrect{this, "ShowCorrect"};
};

}  // namespace Praxim
