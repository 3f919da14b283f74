#include "framework/ui/components/Slideshow.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/styling/graphics/BackgroundImage.h"
#include "framework/styling/graphics/GuiUtils.h"

namespace Praxim {
namespace {

void Place(BackgroundImage& image, Vector2 point, Vector2 size) {
    RectTransform& rect = image.GetRectTransform();
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    rect.SetPivot(point);
    rect.SetAnchoredPosition({});
    rect.SetSizeDelta(size);
    image.Object().SetSiblingIndex(image.Object().Parent()->ChildCount() - 1);
}

}  // namespace

void Slideshow::InitRectTransform(BackgroundImage& image, Vector2 size) {
    Place(image, {0.5f, 0.5f}, size);
}

void Slideshow::InitZoomRectTransform(BackgroundImage& image, Corner corner, Vector2 size) {
    Place(image, GetCornerPivot(corner), size);
}

void Slideshow::SetAlpha(BackgroundImage& image, float alpha) {
    image.SetColor(image.GetColor().WithAlpha(alpha));
}

int Slideshow::GetNextImageIndex() const {
    return imageIndex + 1 < static_cast<int>(images.size()) ? imageIndex + 1 : 0;
}

void Slideshow::Describe(TypeBuilder<Slideshow>& type) {
    using Self = Slideshow;
    type.Base<Component>()
        .Field("transparent", &Self::transparent)
        .Field("screenSize", &Self::screenSize)
        .Field("autoStart", &Self::autoStart)
        .Field("randomizeOrder", &Self::randomizeOrder)
        .Field("zoom", &Self::zoom)
        .Field("zoomPercentage", &Self::zoomPercentage, &Self::SetZoomPercentage)
        .Field("slideDuration", &Self::slideDuration, &Self::SetSlideDuration)
        .Field("transitionDuration", &Self::transitionDuration, &Self::SetTransitionDuration)
        .Field("raycastTarget", &Self::raycastTarget, &Self::SetRaycastTarget)
        .Field("images", &Self::images)
        .Method("StartSlideshow", &Self::StartSlideshow)
        .Method("StopSlideshow", &Self::StopSlideshow);
}

Slideshow::Slideshow() = default;
Slideshow::~Slideshow() = default;

Vector2 Slideshow::GetCornerPivot(Corner corner) {
    switch (corner) {
        case Corner::BottomLeft: return {0, 0};
        case Corner::TopLeft: return {0, 1};
        case Corner::TopRight: return {1, 1};
        case Corner::BottomRight: return {1, 0};
    }
    throw ArgumentOutOfRangeException("corner");
}

Slideshow::Corner Slideshow::GetRandomCorner(bool excludeCurrentCorner) const {
    Random& random = Engine::Current().State<Random>();
    Corner corner;
    do {
        corner = static_cast<Corner>(random.Range(0, 4));
    } while (excludeCurrentCorner && corner == currentCorner);
    return corner;
}

void Slideshow::OnFirstFrame() {
    if (const Ref<CanvasScaler> scaler = GetComponentInParent<CanvasScaler>())
        screenSize = scaler->ReferenceResolution();
    for (int index = 0; index < 2; ++index) {
        const Ref<SceneObject> object = SceneObject::Create(index == 0 ? "Image1" : "Image2", Object());
        imageComponents[index] = object->AddComponent<BackgroundImage>();
        imageComponents[index]->SetTakesHits(raycastTarget);
        GuiUtils::SetParentAndAlign(object.Get(), &Object());
    }
    imageComponents[1]->SetColor(transparent);
    currentCorner = GetRandomCorner(false);
    if (randomizeOrder) images = MoreEnumerable::Randomized(images);
    if (autoStart) {
        StartSlideshow(0);
    } else {
        for (const Ref<BackgroundImage>& image : imageComponents) image->Object().SetActive(false);
    }
}

void Slideshow::SetIsActive(bool value) {
    if (std::exchange(isActive, value) == value) return;
    for (const Ref<BackgroundImage>& image : imageComponents) {
        if (image) image->Object().SetActive(value);
    }
}

void Slideshow::SetRaycastTarget(bool value) {
    if (std::exchange(raycastTarget, value) == value) return;
    for (const Ref<BackgroundImage>& image : imageComponents) {
        if (image) image->SetTakesHits(value);
    }
}

void Slideshow::StartSlideshow(int startImageIndex) {
    if (images.empty() || !imageComponents[0]) return;
    if (isActive) StopSlideshow(true);
    SetIsActive(true);
    imageIndex = std::clamp(startImageIndex, 0, static_cast<int>(images.size()) - 1);
    Current().SetColor(transparent);
    TransitionToNextImage(true);
}

void Slideshow::StopSlideshow(bool immediately) {
    if (!isActive) return;
    SetIsActive(false);
    Tweens::Kill(Current(), !immediately);
    Tweens::Kill(Current().GetRectTransform(), !immediately);
}

void Slideshow::TransitionToNextImage(bool firstImage) {
    if (!isActive || images.empty()) return;
    imageComponentIndex = GetNextImageComponentIndex();
    BackgroundImage& image = Current();
    image.SetOverrideSprite(images[imageIndex]);
    RectTransform& rect = image.GetRectTransform();
    if (zoom) {
        currentCorner = GetRandomCorner(true);
        const Vector2 zoomed = screenSize * (1 + zoomPercentage * 0.01f);
        InitZoomRectTransform(image, currentCorner, zoomed);
        const float share = slideDuration > 0 ? std::min(transitionDuration / slideDuration, 1.0f) : 1;
        const Vector2 between = screenSize * (1 + zoomPercentage * 0.01f * share);
        const Sequence sequence = Tweens::NewSequence(this);
        sequence.Append(Tweens::SizeDelta(rect, between, (1 - share) * slideDuration).SetEase(Ease::Linear));
        if (firstImage) {
            SetAlpha(image, 1);
        } else {
            SetAlpha(image, 0);
            sequence.Insert(0, Tweens::Fade(image, 1, transitionDuration).SetEase(Ease::Linear));
        }
        sequence.AppendCallback({this, [this] { TransitionToNextImage(false); }});
        sequence.Append(Tweens::SizeDelta(rect, screenSize, share * slideDuration).SetEase(Ease::Linear));
    } else {
        if (firstImage) {
            BackgroundImage& previous = *imageComponents[GetNextImageComponentIndex()];
            InitRectTransform(previous, screenSize);
            SetAlpha(previous, 1);
            previous.SetOverrideSprite(images.back());
        }
        InitRectTransform(image, screenSize);
        SetAlpha(image, 0);
        Tweens::Fade(image, 1, transitionDuration)
            .SetDelay(std::max(slideDuration - transitionDuration, 0.0f))
            .OnComplete({this, [this] { TransitionToNextImage(false); }});
    }
    imageIndex = GetNextImageIndex();
}

}  // namespace Praxim
