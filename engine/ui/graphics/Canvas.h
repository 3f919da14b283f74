#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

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

    bool IsRoot() const;
    Ref<Canvas> RootCanvas();
    /// Screen pixels per unit of the root canvas.
    float ScaleFactor() const;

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

    float ScaleFor(Vector2 screenSize) const;

private:
    int ExecutionOrder() const override { return -1000; }
    void OnEnabled() override { Apply(); }
    void OnDisabled() override { Apply(); }
    void Apply();

    Vector2 referenceResolution{1080, 1920};
    float matchHeight = 0;
};

}  // namespace Praxim
