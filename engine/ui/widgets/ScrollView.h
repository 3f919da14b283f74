#pragma once

#include <array>

#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/widgets/ScrollAxis.h"

namespace Praxim {

class ScrollIndicator;

/// Moves its content under a finger or the wheel, as on a phone, and clips it to the content's parent, the viewport.
///
///     <Object><ScrollView/><Object><VerticalLayout/>...</Object></Object>
///
/// The content is the first child unless set. One that just fills the viewport, as above, is made to grow with its
/// layout, from the top left; one with a rectangle or a fitter of its own keeps that.
class ScrollView : public Component, public IDragHandler, public IWheelHandler {
public:
    static void Describe(TypeBuilder<ScrollView>& type);

    Ref<RectTransform> Content() const;
    RectTransform& Viewport() const;

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    /// From 0 at the left and at the bottom to 1 at the right and at the top, and beyond while stretched past an end.
    /// Content that fits is at the top left. Setting it brings the layout up to date first, and stops a glide.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalPosition() const { return NormalizedPosition().x; }
    void SetHorizontalPosition(float value) { SetPosition(0, value); }
    float VerticalPosition() const { return NormalizedPosition().y; }
    void SetVerticalPosition(float value) { SetPosition(1, value); }
    /// Raised with the normalised position, at most once a frame, when that or the sizes have changed.
    EngineEvent<Vector2>& OnValueChanged() { return onValueChanged; }

    /// How much of the content is in view, up to 1: the size that a scroll bar's thumb would have.
    Vector2 VisibleShare() const;

    /// The content's, in the viewport's units a second.
    Vector2 Velocity() const { return {-axes[0].Velocity, -axes[1].Velocity}; }
    void SetVelocity(Vector2 value);
    void StopMovement();

    /// Scrolls just far enough for a part of the content to be in view.
    void Reveal(const RectTransform& part);

    bool InterceptsPress(const PointerData& pointer) override;
    bool WantsDrag(const PointerData& pointer) const override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;
    bool OnWheel(const PointerData& pointer) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    /// Each as `ScrollAxis` has it.
    struct Geometry {
        Vector2 offset, range, viewSize;
        bool operator==(const Geometry&) const = default;
    };

    void OnLateUpdate() override;

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    bool CanScroll(int axis) const { return Scrolls(axis) && Measure().range[axis] > 0; }
    Geometry Measure() const;
    /// Changes one axis, starting from where the content is now, and moves the content to match.
    void Change(int axis, FunctionRef<void(ScrollAxis&)> change);
    void SetPosition(int axis, float value);
    Vector2 ToLocal(Vector2 screenVector) const;
    void ShowIndicator();

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;
    bool inertia = true;
    /// Units for each notch of the wheel.
    float wheelStep = 180;
    /// A clear colour leaves the indicator out.
    Color indicatorColor{0.35f, 0.38f, 0.47f, 0.55f};
    EngineEvent<Vector2> onValueChanged;
    /// Made when the user first scrolls.
    Ref<ScrollIndicator> indicator;

    std::array<ScrollAxis, 2> axes;
    Geometry announced;
    bool isDragging = false;
};

}  // namespace Praxim
