#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class BackgroundImage;
class Sprite;

/// A background that plays pictures one after another, each fading in over the last. With `zoom` each picture is held
/// at a corner and shrinks slowly from a little larger than the screen to the screen's size, so that it drifts into
/// that corner while it shows. It makes its two images itself.
class Slideshow final : public Component {
public:
    enum class Corner { BottomLeft, TopLeft, TopRight, BottomRight };

    static void Describe(TypeBuilder<Slideshow>& type);

    Slideshow();
    ~Slideshow() override;

    /// From the picture at that index, kept within the list. Nothing happens without pictures.
    void StartSlideshow(int startImageIndex);
    /// Completes what is fading unless `immediately`.
    void StopSlideshow(bool immediately);

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);
    const std::vector<std::shared_ptr<Sprite>>& Images() const { return images; }
    void SetImages(std::vector<std::shared_ptr<Sprite>> value) { images = std::move(value); }
    bool Zoom() const { return zoom; }
    void SetZoom(bool value) { zoom = value; }
    // Negative values become 0.
    float ZoomPercentage() const { return zoomPercentage; }
    void SetZoomPercentage(float value) { zoomPercentage = std::max(value, 0.0f); }
    float SlideDuration() const { return slideDuration; }
    void SetSlideDuration(float value) { slideDuration = std::max(value, 0.0f); }
    float TransitionDuration() const { return transitionDuration; }
    void SetTransitionDuration(float value) { transitionDuration = std::max(value, 0.0f); }
    Corner CurrentCorner() const { return currentCorner; }

    /// Throws `ArgumentOutOfRangeException` for a corner that is none of the four.
    static Vector2 GetCornerPivot(Corner corner);
    /// The picture after the next one to show, from the first again after the last.
    int GetNextImageIndex() const;
    /// The image that does not show the newest picture.
    int GetNextImageComponentIndex() const { return 1 - imageComponentIndex; }
    /// Centred at that size, over its siblings.
    static void InitRectTransform(BackgroundImage& image, Vector2 size);
    /// Held at the corner at that size, over its siblings.
    static void InitZoomRectTransform(BackgroundImage& image, Corner corner, Vector2 size);
    static void SetAlpha(BackgroundImage& image, float alpha);

private:
    void OnFirstFrame() override;
    void TransitionToNextImage(bool firstImage);
    Corner GetRandomCorner(bool excludeCurrentCorner) const;
    BackgroundImage& Current() const { return *imageComponents[imageComponentIndex]; }

    std::array<Ref<BackgroundImage>, 2> imageComponents;
    Color transparent = Color::White().WithAlpha(0);
    Vector2 screenSize{1080, 1920};
    bool autoStart = true;
    bool randomizeOrder = true;
    bool zoom = true;
    float zoomPercentage = 10;
    float slideDuration = 5;
    float transitionDuration = 0.5f;
    bool raycastTarget = true;
    std::vector<std::shared_ptr<Sprite>> images;
    bool isActive = false;
    int imageComponentIndex = 1;
    int imageIndex = 0;
    Corner currentCorner = Corner::BottomLeft;
};

}  // namespace Praxim
