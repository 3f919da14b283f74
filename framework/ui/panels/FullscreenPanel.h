#pragma once

#include <optional>

#include "framework/ui/panels/ReversiblePanel.h"

namespace Praxim {

/// `Horizontal` turns about the x axis, `Vertical` about the y axis.
enum class FlipDirection { None, Horizontal, Vertical };

/// A page or an overlay. It fills the space between its anchors, and slides, turns or fades in and out, or all three.
///
///     <FullscreenPanel offScreenOrigin="Right"/>
///     <FullscreenPanel offScreenOrigin="Bottom" useTransitionFade="true" content="@sheet"/>
///
/// With a `content`, only that slides and turns, over a background that stays in place. Asked to show while it is shown
/// or on its way there, it does nothing and never calls back; the same goes for hiding. The callbacks of a hide run
/// while its object is still active.
class FullscreenPanel final : public ReversiblePanel {
public:
    static void Describe(TypeBuilder<FullscreenPanel>& type);

    OffscreenPosition OffScreenOrigin = OffscreenPosition::None;
    /// Where it leaves to, if not back to its origin.
    OffscreenPosition OffScreenTarget = OffscreenPosition::None;
    Praxim::FlipDirection FlipDirection = FlipDirection::None;

private:
    void OnInit() override;
    void OnNothingToDo(const Action&) override {}
    void PrepareShow() override;
    void JumpTo(bool shown) override;
    void AnimateTo(bool shown, const Sequence& sequence, float duration, AnyEasing easing) override;
    void OnArrived(bool shown) override;
    void OnRectResized() override;

    RectTransform& Mover() const { return content ? *content : GetRectTransform(); }
    Vector2 Displacement() const { return displacement; }
    void Displace(Vector2 value);
    Vector3 Angles(bool shown) const;

    Ref<RectTransform> content;
    bool isFirstShow = true;
    std::optional<RectPlacement> restingPlacement;
    Vector2 contentRestingPosition;
    /// In widths and heights of the panel, so that what is off the screen stays there when the screen grows.
    Vector2 displacement;
};

}  // namespace Praxim
