#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

class Camera;

/// Where a root canvas draws.
enum class RenderMode {
    /// Over everything, in screen pixels.
    ScreenSpaceOverlay,
    /// Over what its camera draws, as a plane at `PlaneDistance` in front of it that covers the camera's view; with no
    /// camera, as an overlay.
    ScreenSpaceCamera,
    /// As a rectangle in the world, where its object is, drawn by the cameras that see its layer.
    WorldSpace,
};

/// Draws the graphics below it over the screen. The topmost canvas of a tree is a root: its rectangle is kept covering
/// the screen, so that world units are screen pixels from the bottom left corner. A nested canvas is drawn in its
/// place in the tree unless it overrides sorting, which also frees it from the masks above it. A disabled canvas hides
/// everything below it.
class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    /// Higher orders are drawn on top; among equals, the canvas enabled last.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);

    /// Whether graphics that can should keep to whole units.
    bool PixelPerfect() const { return pixelPerfect; }
    void SetPixelPerfect(bool value) { pixelPerfect = value; }

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode value);
    /// The camera of a camera canvas, and the one through which pointers reach a world canvas (the main camera when
    /// null).
    const Ref<Camera>& WorldCamera() const { return worldCamera; }
    void SetWorldCamera(Ref<Camera> value);
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value);
    /// Whether it is drawn into a texture that the 3D world shows, rather than straight over the screen.
    bool IsInWorld() const;
    /// Texture pixels for each unit of a world canvas.
    float PixelsPerUnit() const { return pixelsPerUnit; }

    bool IsRoot() const;
    Ref<Canvas> RootCanvas();
    /// Screen pixels per unit of the root canvas.
    float ScaleFactor() const;
    /// The part of the screen that the root canvas covers, centred: all of it unless its scaler keeps a shape.
    Vector2 ScreenArea() const;

private:
    friend class CanvasScaler;
    friend class CanvasSystem;

    int ExecutionOrder() const override { return -1000; }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnUpdate() override { FitToScreen(); }
    void Changed();
    void FitToScreen();

    int sortingOrder = 0;
    bool overrideSorting = false;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    float pixelsPerUnit = 1;
    bool pixelPerfect = false;
};

/// Scales the root canvas on its object with the screen. Without one, a unit is a pixel.
class CanvasScaler final : public Component {
public:
    static void Describe(TypeBuilder<CanvasScaler>& type);

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    /// 0 keeps the reference width, 1 the reference height.
    float MatchHeight() const { return matchHeight; }
    void SetMatchHeight(float value);

    /// The widest shape, width over height, that the canvas takes; on a wider screen it keeps that shape, centred,
    /// and scales by its own width. 0 takes any shape.
    float WidestAspect() const { return widestAspect; }
    void SetWidestAspect(float value);

    /// The part of the screen that the canvas covers, in pixels.
    Vector2 AreaFor(Vector2 screenSize) const;
    float ScaleFor(Vector2 screenSize) const;

private:
    int ExecutionOrder() const override { return -1000; }
    void OnEnabled() override { Apply(); }
    void OnDisabled() override { Apply(); }
    void Apply();

    Vector2 referenceResolution{1080, 1920};
    float matchHeight = 0;
    float widestAspect = 0;
};

}  // namespace Praxim
