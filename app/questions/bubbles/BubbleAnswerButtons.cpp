/*
 * Shows what becomes of a picked bubble, for bubbles with a text and bubbles with a picture.
 * ShowPick branches on IsAnswerCorrect: a text bubble hands its text to the panel or throws its
 * letters about, while a picture bubble hides its answer object and updates its marker, if it has
 * one. The picture comes through a callback: RequestPicture stores the marker's parent, and
 * OnPicture sets the sprite and, for a right answer, creates the marker.
 */
#include "app/questions/bubbles/BubbleAnswerButtons.h"

#include "app/questions/bubbles/BubblesDynamicTextController.h"
#include "app/questions/bubbles/BubblesImageMinigameElementControl.h"
#include "app/questions/bubbles/BubblesSolutionMarkers.h"
#include "app/questions/bubbles/BubblesTextMinigameElementControl.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "engine/core/Unicode.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

namespace Praxim {

namespace {

/// How long a letter of a wrong answer flies, fading.
constexpr float LetterSeconds = 0.9f;

}  // namespace

void BubbleTextAnswerButton::Describe(TypeBuilder<BubbleTextAnswerButton>& type) {
    type.Base<QuizBubblesButton>()
        .Field("letterVelocity", &BubbleTextAnswerButton::letterVelocity)
        .Field("letterTemplate", &BubbleTextAnswerButton::letterTemplate)
        .Field("textController", &BubbleTextAnswerButton::textController);
}

Vector2 BubbleTextAnswerButton::LetterDirection(int index) {
    // The constant upward part keeps the vector from being zero, so that it can be normalized.
    // Index 7 gives 7 % 5 - 2 = 0, which is straight up.
    return {static_cast<float>(index % 5 - 2), 1};
}

BubblesTextMinigameElementControl* BubbleTextAnswerButton::Control() const {
    return dynamic_cast<BubblesTextMinigameElementControl*>(Owner().Get());
}

void BubbleTextAnswerButton::ShowPick() {
    if (IsAnswerCorrect()) {
        SpawnPositiveText();
    } else {
        SpawnLetters();
    }
}

void BubbleTextAnswerButton::SpawnPositiveText() {
    if (BubblesTextMinigameElementControl* control = Control()) control->AddPositiveText(AnswerText());
}

void BubbleTextAnswerButton::SpawnLetters() {
    if (textController && textController->LineParent()) textController->LineParent()->Object().SetActive(false);
    // The letters become siblings of the bubble, not its children, so hiding or destroying the
    // bubble does not take them along.
    const Ref<SceneObject> parent = Object().Parent();
    if (!letterTemplate || !parent) return;
    const Vector2 from = GetRectTransform().AnchoredPosition();
    // Decoding makes one letter of each code point, however many bytes it takes in UTF-8; Append
    // below encodes it again.
    const std::u32string letters = Unicode::Decode(AnswerText());
    for (int index = 0; index < std::ssize(letters); ++index) {
        const Ref<SceneObject> letter = Instantiate(letterTemplate);
        letter->SetParent(*parent, Keep::LocalPlacement);
        letter->GetRectTransform().SetAnchoredPosition(from);
        std::string character;
        Unicode::Append(character, letters[index]);
        if (const Ref<TextGraphic> text = letter->GetComponentInChildren<TextGraphic>()) text->SetText(character);
        if (const Ref<RigidBody2D> body = letter->GetComponent<RigidBody2D>()) {
            // An impulse divided by the mass is the change in velocity, so multiplying by the mass
            // gives each letter the same speed whatever it weighs. At 900 the first letter, with
            // direction (-2, 1), gets about (-805, 402).
            body->AddImpulse(glm::normalize(LetterDirection(index)) * letterVelocity * body->Mass);
        }
        if (const Ref<CanvasGroup> group = letter->GetComponent<CanvasGroup>()) Tweens::Fade(*group, 0, LetterSeconds);
        letter->Destroy(LetterSeconds);
    }
}

void BubbleImageAnswerButton::Describe(TypeBuilder<BubbleImageAnswerButton>& type) {
    type.Base<QuizBubblesButton>()
        .Field("bubblesSolutionMarkerTemplate", &BubbleImageAnswerButton::bubblesSolutionMarkerTemplate)
        .Field("awnser", &BubbleImageAnswerButton::awnser)
        .Field("awnserImage", &BubbleImageAnswerButton::awnserImage);
}

BubblesImageMinigameElementControl* BubbleImageAnswerButton::Control() const {
    return dynamic_cast<BubblesImageMinigameElementControl*>(Owner().Get());
}

void BubbleImageAnswerButton::RequestPicture(Ref<SceneObject> parent) {
    // OnPicture reads this, so it is stored before the request goes out.
    markerParent = std::move(parent);
    QuizAssetPool::Instance().GetSprite(Answer().Alternative.Image, {this, &BubbleImageAnswerButton::OnPicture});
}

void BubbleImageAnswerButton::OnPicture(const std::shared_ptr<Sprite>& sprite) {
    // Fills `picture` first, because CreateMarker passes it on to the marker.
    Init(sprite);
    if (IsAnswerCorrect() && markerParent) CreateMarker(markerParent);
}

void BubbleImageAnswerButton::Init(const std::shared_ptr<Sprite>& sprite) {
    picture = sprite;
    if (awnserImage) awnserImage->SetSprite(sprite);
}

void BubbleImageAnswerButton::CreateMarker(const Ref<SceneObject>& parent) {
    // An existing marker is kept, so a picture that arrives again adds no second one.
    if (!bubblesSolutionMarkerTemplate || _bubblesImageSolutionMarker) return;
    const Ref<SceneObject> marker = Instantiate(bubblesSolutionMarkerTemplate);
    marker->SetParent(*parent, Keep::LocalPlacement);
    _bubblesImageSolutionMarker = marker->GetComponent<BubblesImageSolutionMarker>();
    if (_bubblesImageSolutionMarker) _bubblesImageSolutionMarker->SetSprite(picture);
}

void BubbleImageAnswerButton::ShowPick() {
    if (IsAnswerCorrect()) {
        SetCorrect();
    } else {
        SetWrong();
    }
}

void BubbleImageAnswerButton::SetCorrect() {
    // A pick made before the picture has arrived finds no marker and only hides the answer object.
    if (_bubblesImageSolutionMarker) _bubblesImageSolutionMarker->SetCorrect();
    if (awnser) awnser->SetActive(false);
}

void BubbleImageAnswerButton::SetWrong() {
    // OnPicture creates markers for right answers only, so a wrong bubble has one only if
    // CreateMarker was called directly.
    if (_bubblesImageSolutionMarker) _bubblesImageSolutionMarker->SetWrong();
    if (awnser) awnser->SetActive(false);
}

}  // namespace Praxim
