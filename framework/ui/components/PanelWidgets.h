#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/events/Handlers.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/foundation/tweening/Easing.h"

namespace Praxim {

class Button;
class Canvas;
class Image;

/// A grip bar on the left edge of a panel: dragging it left widens the panel by as much, within its limits and at
/// most `maxScreenWidthPercentage` of the canvas. The bar widens while it is held.
class PanelResizer final : public Component, public IPressHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<PanelResizer>& type);

    PanelResizer();
    ~PanelResizer() override;

private:
    void OnFirstFrame() override;
    void OnPointerDown(const PointerData& pointer) override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;
    Vector2 InPanel(const PointerData& pointer) const;
    void TweenBar(float width, float seconds);

    Vector2 minSize;
    bool syncMinSizeOnStart = false;
    /// Zero is ten times the starting size.
    Vector2 maxSize;
    float maxScreenWidthPercentage = 0.8f;
    float resizerBarMinWidth = 7, resizerBarMaxWidth = 14;
    Ref<RectTransform> resizeTarget;
    Vector2 previousPointerPosition;
    Ref<Canvas> canvas;
    Tween currentTween;
};

/// A bindable progress bar: `Value` between `Min` and `Max` becomes "Progress", from 0 to 1, which fills the first
/// filled image on its object or below, with a springy animation unless `isAnimated` is off.
class ProgressIndicator final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ProgressIndicator>& type);

    ProgressIndicator();
    ~ProgressIndicator() override;

    float Value() const { return value; }
    void SetValue(float newValue);
    float Min() const { return min; }
    void SetMin(float newMin);
    float Max() const { return max; }
    void SetMax(float newMax);
    float Progress() const { return progress; }
    void SetProgress(float newProgress);

    Ref<Image> GetImage();

private:
    void UpdateFill();

    float value = 0;
    Tween tweener;
    Ref<Image> image;
    FloatObservable max{this, "Max", 1000};
    FloatObservable min{this, "Min", 0};
    bool isAnimated = true;
    float animationDuration = 0.5f;
    Easing animationEasing = Easing::OutElastic;
    FloatObservable progress{this, "Progress", 0};
};

/// Font sizes and paddings for the immediate-mode interface, larger on a screen more than 2000 pixels wide.
class GUIHelper {
public:
    static constexpr int HighResolutionWidth = 2000;

    static bool IsHighRes();
    static float GenericGUIMultiplier();
    static int GetSmallFontSize();
    static int GetNormalFontSize();
    static int GetLargeFontSize();
    static Insets GetSmallPadding();
    static Insets GetNormalPadding();
    static Insets GetLargePadding();
};

/// Quits the application when its button is clicked.
class ApplicationQuitButton final : public Component {
public:
    static void Describe(TypeBuilder<ApplicationQuitButton>& type);

    ApplicationQuitButton();
    ~ApplicationQuitButton() override;

    void QuitApplication();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    Ref<Button> GetButton();

    Ref<Button> button;
};

}  // namespace Praxim
