#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/events/Handlers.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class Button;
class Image;
class LayoutElement;
class Sprite;

/// One picture of an image carousel, which knows which answer it shows.
class CarouselImage final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<CarouselImage>& type);

    void SetImage(const std::shared_ptr<Sprite>& sprite) { image.Set(sprite); }
    /// In place of every listener of its button.
    void SetOnClickAction(Action action);
    /// Frames it in the colour of its verdict, which the style sheet gives "positive-score" and "negative-score", and
    /// marks it by the verdict's icon too.
    void ShowVerdict(bool correct);
    /// Moves the cross to the top corner on the left, for a picture that ends at the right edge of the screen, where
    /// the cross in its right corner would lie outside.
    void MarkWrongOnTheLeft();
    /// Tints the first image on it or below it.
    void SetColor(Color color);

    const std::shared_ptr<Sprite>& Image() const { return image; }
    const Ref<Praxim::Image>& FadeImage() const { return fadeImage; }
    bool IsMarkedRight() const { return isMarkedRight; }
    bool IsMarkedWrong() const { return isMarkedWrong; }

    /// The position of its answer among the question's.
    int Index = 0;

private:
    Ref<Praxim::Image> fadeImage;
    Ref<Praxim::Button> button;
    Ref<SceneObject> wrongMark;
    SpriteObservable image{this, "Image"};
    BoolObservable isMarkedRight{this, "IsMarkedRight"};
    BoolObservable isMarkedWrong{this, "IsMarkedWrong"};
};

/// A strip of pictures that wraps around without end. The learner drags or flings it, or taps a picture, until the
/// wanted one is in the middle: that one is selected.
class ImageCarousel final : public Component, public IDragHandler {
public:
    static void Describe(TypeBuilder<ImageCarousel>& type);

    /// A picture per sprite, in that order, laid out a moment later.
    void SetSprites(const std::vector<std::shared_ptr<Sprite>>& sprites);
    /// Sets the pictures in a row about the middle, and selects the middle one.
    void UpdateLayout();
    /// Moves every picture along, and wraps one around from the far end when the row no longer fills the strip.
    void Move(float delta);
    void MoveTo(const Ref<CarouselImage>& image, float seconds);
    void MoveBy(float distance, float seconds);
    /// Tints the selected picture by whether it is the one with `correctIndex`, and glides the right one into the
    /// middle when it is not. Returns the seconds that takes.
    float ShowFeedback(int correctIndex);
    /// Bound to the arrows.
    void GoLeft();
    void GoRight();

    int SelectedIndex() const { return selectedImage ? selectedImage->Index : -1; }
    const Ref<CarouselImage>& SelectedImage() const { return selectedImage; }
    const std::vector<Ref<CarouselImage>>& Images() const { return images; }
    bool IsGliding() const { return useVelocity; }
    float Velocity() const { return velocity; }

private:
    void OnUpdate() override;
    /// A strip of another width has another middle.
    void OnRectResized() override { UpdateLayout(); }
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    float HalfWidth() const;
    float HalfHeight() const;
    static float X(const Ref<CarouselImage>& image);
    static float Width(const Ref<CarouselImage>& image);
    void Place(const Ref<CarouselImage>& image, float x) const;
    void CheckSelected();
    void Emphasize(const Ref<CarouselImage>& image, bool selected);
    void MovedBy(float travelled);

    Ref<SceneObject> buttonTemplate;
    float padding = 20;
    float decelerationRate = 2;
    float clickToMoveTime = 0.1f;
    float moveToSideVelocity = 35;
    Ref<LayoutElement> parentLayoutElement;
    std::vector<Ref<CarouselImage>> images;
    std::deque<float> lastDeltas;
    float velocity = 0;
    bool useVelocity = false;
    bool isDragging = false;
    Ref<CarouselImage> selectedImage;
    /// As the template draws a picture: the largest it becomes where the strip has room.
    Vector2 cardSize{};
    Tween moveTween;
    float moved = 0;
};

}  // namespace Praxim
