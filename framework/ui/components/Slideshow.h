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
    void SetRaycastTarget(bool value);
    void SetImages(std::vector<std::shared_ptr<Sprite>> value) { images = std::move(value); }
    void SetZoomPercentage(float value) { zoomPercentage = std::max(value, 0.0f); }
    void SetSlideDuration(float value) { slideDuration = std::max(value, 0.0f); }
    void SetTransitionDuration(float value) { transitionDuration = std::max(value, 0.0f); }
    Corner CurrentCorner() const { return currentCorner; }

    /// Throws `ArgumentOutOfRangeException` for a corner that is none of the four.
    static Vector2 GetCornerPivot(Corner corner);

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
