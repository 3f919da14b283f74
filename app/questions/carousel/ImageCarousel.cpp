/*
 * Lays pictures out in a row, keeps the one nearest the middle selected, and moves the row by
 * drag, fling, arrow or tap. Drags, glides and tweens all go through Move, which shifts the row,
 * wraps a picture from one end to the other and lets CheckSelected choose again. The vector of
 * pictures runs from left to right, so a picture's place in it changes as the row wraps, while its
 * Index stays that of its sprite. SetSprites leaves the layout for later, and a selection first
 * exists once CheckSelected has run.
 */
#include "app/questions/carousel/ImageCarousel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

namespace {

constexpr float SelectSeconds = 0.2f;
// UpdateLayout reserves height for this same growth, so a larger value also makes the pictures
// smaller on a low strip.
constexpr float SelectedScale = 1.1f;
constexpr float UnselectedFade = 0.5f;
/// Below this the glide ends, and the selected picture settles in the middle.
constexpr float GlideEndSpeed = 10;
// OnEndDrag averages only this many of the latest drag steps, so a fling takes its speed from the
// end of the gesture.
constexpr size_t DeltasKept = 10;

/// Dims a picture by the alpha of its veil. Where the veil has a group, the group carries the alpha, for the style
/// sheet colours the veil's image whole whenever the strip is styled again, as when a picture comes to the front.
void Veil(const CarouselImage& image, float alpha, float seconds) {
    const Ref<Image>& fade = image.FadeImage();
    if (!fade) return;
    if (const Ref<CanvasGroup> group = fade->GetComponent<CanvasGroup>()) {
        Tweens::Fade(*group, alpha, seconds);
    } else {
        Tweens::Fade(*fade, alpha, seconds);
    }
}

}  // namespace

void CarouselImage::Describe(TypeBuilder<CarouselImage>& type) {
    type.Base<ObservableBehaviour>()
        .Field("fadeImage", &CarouselImage::fadeImage)
        .Field("button", &CarouselImage::button)
        .Field("wrongMark", &CarouselImage::wrongMark)
        .Property("Image", &CarouselImage::Image)
        .Property("IsMarkedRight", &CarouselImage::IsMarkedRight)
        .Property("IsMarkedWrong", &CarouselImage::IsMarkedWrong);
}

void CarouselImage::SetOnClickAction(Action action) {
    if (!button) return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(action));
}

void CarouselImage::SetColor(Color color) {
    if (const Ref<Praxim::Image> tinted = GetComponentInChildren<Praxim::Image>(Inactive::Include)) {
        tinted->SetColor(color);
    }
}

void CarouselImage::ShowVerdict(bool correct) {
    QuorbleElement::AddComponentInitializedWith(Object(), {correct ? "positive-score" : "negative-score"});
    (correct ? isMarkedRight : isMarkedWrong).Set(true);
}

// Mirrors the mark's anchors, pivot and offset about the vertical centre line. Anchors and pivot
// at x = 1 with an offset of -10 become anchors and pivot at 0 with an offset of 10.
void CarouselImage::MarkWrongOnTheLeft() {
    if (!wrongMark) return;
    RectTransform& mark = wrongMark->GetRectTransform();
    const Vector2 low = mark.AnchorMin(), high = mark.AnchorMax(), pivot = mark.Pivot(), at = mark.AnchoredPosition();
    // A mark already on the left stays there, so a second call does not flip it back.
    if (high.x < 0.5f) return;
    // The ends swap as they are mirrored, which keeps the minimum below the maximum: 0.8 to 1
    // becomes 0 to 0.2.
    mark.SetAnchorMin({1 - high.x, low.y});
    mark.SetAnchorMax({1 - low.x, high.y});
    mark.SetPivot({1 - pivot.x, pivot.y});
    mark.SetAnchoredPosition({-at.x, at.y});
}

void ImageCarousel::Describe(TypeBuilder<ImageCarousel>& type) {
    using Self = ImageCarousel;
    type.Base<Component>()
        .Field("buttonTemplate", &Self::buttonTemplate)
        .Field("padding", &Self::padding)
        .Field("decelerationRate", &Self::decelerationRate)
        .Field("clickToMoveTime", &Self::clickToMoveTime)
        .Field("moveToSideVelocity", &Self::moveToSideVelocity)
        .Field("parentLayoutElement", &Self::parentLayoutElement)
        .Method("GoLeft", &Self::GoLeft)
        .Method("GoRight", &Self::GoRight);
}

void ImageCarousel::SetSprites(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    images.clear();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Ref<CarouselImage> image = Instantiate(buttonTemplate, Object())->GetComponent<CarouselImage>();
        // Stays with the picture while Move reorders the vector, so it still names the sprite
        // after any number of wraps.
        image->Index = static_cast<int>(i);
        // Taken before any layout shrinks the picture, since UpdateLayout scales from this size
        // each time.
        if (i == 0) cardSize = image->GetRectTransform().SizeDelta();
        image->SetImage(sprites[i]);
        RectTransform& rect = image->GetRectTransform();
        // Anchored to the strip's top left corner with a central pivot, so that the anchored x is
        // the picture's middle counted from the left edge, as X, Place and Move assume.
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0.5f, 0.5f});
        image->SetOnClickAction({this, [this, image] { MoveTo(image, clickToMoveTime); }});
        Veil(*image, UnselectedFade, 0);
        images.push_back(image);
    }
    Execute::Delayed(0.1f, {this, &ImageCarousel::UpdateLayout});
}

// A strip that has no width yet counts as 1044 wide, so there is a middle to lay out around.
float ImageCarousel::HalfWidth() const {
    const float width = GetRectTransform().Size().x;
    return width > 0 ? width / 2 : 522;
}

// Negative, because it serves as the y of a picture's middle below the top anchor: a strip 200
// high gives -100. Without a height of its own the strip uses the preferred height of the parent's
// layout element, or 0 where that has none.
float ImageCarousel::HalfHeight() const {
    const float height = GetRectTransform().Size().y;
    if (height > 0 || !parentLayoutElement) return -height / 2;
    return -parentLayoutElement->PreferredHeight().value_or(0) / 2;
}

float ImageCarousel::X(const Ref<CarouselImage>& image) {
    return image->GetRectTransform().AnchoredPosition().x;
}

float ImageCarousel::Width(const Ref<CarouselImage>& image) {
    return image->GetRectTransform().Size().x;
}

void ImageCarousel::Place(const Ref<CarouselImage>& image, float x) const {
    image->GetRectTransform().SetAnchoredPosition({x, HalfHeight()});
}

void ImageCarousel::UpdateLayout() {
    std::erase_if(images, [](const Ref<CarouselImage>& image) { return !image; });
    if (images.empty()) return;
    // On a short screen the strip is lower than the pictures are drawn; they shrink so that the chosen one, grown,
    // still fits, rather than be cut at the strip's edges.
    const float room = -2 * HalfHeight();
    if (cardSize.y > 0 && room > 0) {
        // Measured from the template's size rather than the current one, so repeated layouts
        // neither add up their shrinking nor keep it when room returns. For a card 400 high and
        // room for 330, fit is 330 / 440 = 0.75: the card becomes 300 high, and 330 when selected.
        const float fit = std::min(1.0f, room / (cardSize.y * SelectedScale));
        for (const Ref<CarouselImage>& image : images) image->GetRectTransform().SetSizeDelta(cardSize * fit);
    }
    const float total = std::accumulate(images.begin(), images.end(), 0.0f,
                                        [](float sum, const Ref<CarouselImage>& image) { return sum + Width(image); });
    // Three pictures 300 wide with padding 20 take 940, so in a strip 1044 wide the cursor starts
    // at 522 - 470 = 52 and the middles fall at 212, 532 and 852. The closing Move shifts the row
    // by the remaining -10 to bring the selected one to 522.
    float cursor = HalfWidth() - (padding * static_cast<float>(images.size() - 1) + total) / 2;
    for (const Ref<CarouselImage>& image : images) {
        Place(image, cursor + Width(image) / 2 + padding / 2);
        cursor += Width(image) + padding;
    }
    CheckSelected();
    // With an even number of pictures none stands in the middle; the selected one is brought there.
    if (selectedImage) Move(HalfWidth() - X(selectedImage));
}

// On equal distances the picture further left wins. Emphasis changes only when the selection does,
// so calling this on every step of a movement does not restart the tweens.
void ImageCarousel::CheckSelected() {
    Ref<CarouselImage> nearest;
    float distance = std::numeric_limits<float>::max();
    for (const Ref<CarouselImage>& image : images) {
        const float d = std::abs(X(image) - HalfWidth());
        if (d < distance) {
            distance = d;
            nearest = image;
        }
    }
    if (!nearest || nearest == selectedImage) return;
    if (selectedImage) Emphasize(selectedImage, false);
    selectedImage = nearest;
    // The last sibling is drawn over the others, so a neighbour cannot cover the grown picture.
    selectedImage->Object().SetAsLastSibling();
    Emphasize(selectedImage, true);
}

void ImageCarousel::Emphasize(const Ref<CarouselImage>& image, bool selected) {
    Tweens::Scale(image->GetRectTransform(), selected ? SelectedScale : 1.0f, SelectSeconds);
    Veil(*image, selected ? 0.0f : UnselectedFade, SelectSeconds);
}

void ImageCarousel::Move(float delta) {
    if (images.empty()) return;
    for (const Ref<CarouselImage>& image : images) Place(image, X(image) + delta);
    const float width = GetRectTransform().Size().x;
    if (delta < 0) {
        const Ref<CarouselImage> last = images.back();
        // In a strip 1044 wide, a last picture 300 wide at x 880 ends at 1030, so the first one
        // moves to 880 + 150 + 150 + 20 = 1200. A lone picture has no neighbour to be placed
        // beside.
        if (X(last) + Width(last) / 2 < width && images.size() > 1) {
            // A copy, since erasing the element would leave a reference to it dangling.
            const Ref<CarouselImage> first = images.front();
            images.erase(images.begin());
            Place(first, X(last) + Width(last) / 2 + Width(first) / 2 + padding);
            images.push_back(first);
        }
    } else {
        const Ref<CarouselImage> first = images.front();
        if (X(first) - Width(first) / 2 > 0 && images.size() > 1) {
            const Ref<CarouselImage> last = images.back();
            images.pop_back();
            Place(last, X(first) - Width(last) / 2 - Width(first) / 2 - padding);
            images.insert(images.begin(), last);
        }
    }
    CheckSelected();
}

void ImageCarousel::MoveTo(const Ref<CarouselImage>& image, float seconds) {
    if (image) MoveBy(HalfWidth() - X(image), seconds);
}

// Tweens a distance rather than a position, because wrapping changes the pictures' positions on
// the way. The count of what is already travelled restarts with each tween.
void ImageCarousel::MoveBy(float distance, float seconds) {
    if (moveTween) moveTween.Kill();
    moved = 0;
    moveTween = Tweens::FromTo<float>(this, &ImageCarousel::MovedBy, 0, distance, seconds);
}

// The tween reports the total so far, and only the difference is applied: totals of 30 and then 70
// move the row by 30 and then 40.
void ImageCarousel::MovedBy(float travelled) {
    Move(travelled - moved);
    moved = travelled;
}

void ImageCarousel::OnUpdate() {
    if (!useVelocity) return;
    // The speed counts units per update, not per second. Once it is low enough, a tween takes over
    // and centres the selected picture.
    if (std::abs(velocity) <= GlideEndSpeed) {
        useVelocity = false;
        MoveTo(selectedImage, 0.5f);
        return;
    }
    Move(velocity);
    // Clamped at zero, so that braking cannot turn the glide around.
    velocity = velocity > 0 ? std::max(0.0f, velocity - decelerationRate) : std::min(0.0f, velocity + decelerationRate);
}

void ImageCarousel::OnBeginDrag(const PointerData&) {
    isDragging = true;
    // Both the glide and the tween have to stop, or they would move the row against the finger.
    useVelocity = false;
    if (moveTween) moveTween.Kill();
    lastDeltas.clear();
}

void ImageCarousel::OnDrag(const PointerData& pointer) {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // Brings the pointer's movement into the canvas's units: 30 at a scale factor of 2 moves the
    // row by 15. A scale of zero or less counts as 1, which avoids dividing by zero.
    const float delta = pointer.Delta.x / (scale > 0 ? scale : 1);
    lastDeltas.push_back(delta);
    if (lastDeltas.size() > DeltasKept) lastDeltas.pop_front();
    Move(delta);
}

void ImageCarousel::OnEndDrag(const PointerData&) {
    isDragging = false;
    // Without any drag step there is nothing to average, and the division would be by zero.
    if (lastDeltas.empty()) return;
    const float average =
        std::accumulate(lastDeltas.begin(), lastDeltas.end(), 0.0f) / static_cast<float>(lastDeltas.size());
    // A slow fling, such as an average of 4, also sets the glide going, but the next update finds
    // it below GlideEndSpeed and settles the row.
    if (std::abs(average) > 0.5f) {
        velocity = average;
        useVelocity = true;
    } else {
        MoveTo(selectedImage, 0.5f);
    }
}

// A positive speed moves the row to the right and brings in the picture on the left. Presses add
// up. From rest, 35 with a deceleration of 2 moves 35, 33 and so on down to 11, 299 in all, before
// the row settles.
void ImageCarousel::GoLeft() {
    if (isDragging) return;
    velocity += moveToSideVelocity;
    useVelocity = true;
}

void ImageCarousel::GoRight() {
    if (isDragging) return;
    velocity -= moveToSideVelocity;
    useVelocity = true;
}

float ImageCarousel::ShowFeedback(int correctIndex) {
    if (!selectedImage) return 0;
    if (selectedImage->Index == correctIndex) {
        selectedImage->ShowVerdict(true);
        return 0;
    }
    // The verdict goes to the chosen picture before the glide starts, for the selection changes as
    // the right one nears the middle.
    selectedImage->ShowVerdict(false);
    const auto correct = std::ranges::find(images, correctIndex, [](const Ref<CarouselImage>& i) { return i->Index; });
    if (correct == images.end()) return 1;
    // Copied out of the vector, since a Move can erase and insert elements and so invalidate the
    // iterator.
    const Ref<CarouselImage> right = *correct;
    // The right one comes to the middle: a wrong one on its right then lies at the right edge of the screen.
    if (X(selectedImage) > X(right)) selectedImage->MarkWrongOnTheLeft();
    MoveTo(right, 1);
    right->ShowVerdict(true);
    return 1;
}

}  // namespace Praxim
