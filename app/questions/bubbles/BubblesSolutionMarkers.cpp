/*
 * Shows the verdicts of a bubbles question on small markers, one kind for texts and one for
 * pictures. A text marker starts in its default colour and is resolved by Set, while a picture
 * marker starts as a question mark and changes to its picture when a verdict comes. Both leave the
 * verdict's colour to a style that ShowVerdict adds to the image's object. Images and icons that
 * are not set are passed over.
 */
#include "app/questions/bubbles/BubblesSolutionMarkers.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

namespace {

/// The verdict's colours are the style sheet's: a fill, or a tint within a border.
void ShowVerdict(const Ref<Image>& image, bool correct, bool tinted) {
    if (!image) return;
    // A wrong verdict on a picture's border, with `correct` false and `tinted` true, gives
    // "negative-tint"; on a text marker it gives "negative-score".
    const char* style =
        tinted ? (correct ? "positive-tint" : "negative-tint") : (correct ? "positive-score" : "negative-score");
    QuorbleElement::AddComponentInitializedWith(image->Object(), {style});
}

}  // namespace

void BubblesTextSolutionMarker::Describe(TypeBuilder<BubblesTextSolutionMarker>& type) {
    type.Base<Component>()
        .Field("answerImage", &BubblesTextSolutionMarker::answerImage)
        .Field("positiveIcon", &BubblesTextSolutionMarker::positiveIcon)
        .Field("negativeIcon", &BubblesTextSolutionMarker::negativeIcon)
        .Field("defaultColor", &BubblesTextSolutionMarker::defaultColor)
        .Property("IsResolved", &BubblesTextSolutionMarker::IsResolved);
}

void BubblesTextSolutionMarker::OnCreated() {
    if (answerImage && defaultColor) answerImage->SetColor(*defaultColor);
}

void BubblesTextSolutionMarker::Set(bool correct) {
    ShowVerdict(answerImage, correct, false);
    if (positiveIcon) positiveIcon->SetActive(correct);
    if (negativeIcon) negativeIcon->SetActive(!correct);
    // Nothing sets this back, so the search for the next open marker passes this one over from now
    // on.
    isResolved = true;
}

void BubblesImageSolutionMarker::Describe(TypeBuilder<BubblesImageSolutionMarker>& type) {
    type.Base<Component>()
        .Field("answerImage", &BubblesImageSolutionMarker::answerImage)
        .Field("borderImage", &BubblesImageSolutionMarker::borderImage)
        .Field("defaultBorderColor", &BubblesImageSolutionMarker::defaultBorderColor)
        .Field("questionmarkImage", &BubblesImageSolutionMarker::questionmarkImage);
}

// Does not uncover the picture: while the question mark shows, the picture's object stays inactive
// until ShowAnswer.
void BubblesImageSolutionMarker::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    if (answerImage) answerImage->SetSprite(sprite);
}

void BubblesImageSolutionMarker::ShowQuestionmark() {
    if (answerImage) answerImage->Object().SetActive(false);
    if (questionmarkImage) {
        questionmarkImage->Object().SetActive(true);
        if (defaultBorderColor) questionmarkImage->SetColor(*defaultBorderColor);
    }
    // With no default colour the border keeps the one it has, since SetBorder ignores an empty
    // value.
    SetBorder(defaultBorderColor);
}

void BubblesImageSolutionMarker::ShowAnswer() {
    if (answerImage) answerImage->Object().SetActive(true);
    if (questionmarkImage) questionmarkImage->Object().SetActive(false);
}

void BubblesImageSolutionMarker::SetCorrect() {
    ShowAnswer();
    ShowVerdict(borderImage, true, true);
}

void BubblesImageSolutionMarker::SetWrong() {
    ShowAnswer();
    ShowVerdict(borderImage, false, true);
}

void BubblesImageSolutionMarker::SetBorder(std::optional<Color> color) {
    if (borderImage && color) borderImage->SetColor(*color);
}

}  // namespace Praxim
