#pragma once

#include <utility>

#include "engine/scene/SceneObject.h"

namespace Praxim {

class ScrollView;

/// Arrows on a scroll view that show only where the content goes on, and fling it that way when tapped. The
/// rectangle of its own object is the area that the content is compared with. Any arrow may be absent.
class ScrollViewHelper final : public Component {
public:
    static void Describe(TypeBuilder<ScrollViewHelper>& type);

    /// Its own scroll view, or the nearest above it, when none is set.
    Ref<ScrollView> ScrollRect();
    RectTransform& ContainerRect() { return GetRectTransform(); }

    void UpdateHints();

    void ShowScrollUp(bool show) { Show(upScrollHint, show); }
    void ShowScrollDown(bool show) { Show(downScrollHint, show); }
    void ShowScrollLeft(bool show) { Show(leftScrollHint, show); }
    void ShowScrollRight(bool show) { Show(rightScrollHint, show); }

    void OnScrollUp();
    void OnScrollDown();
    void OnScrollLeft();
    void OnScrollRight();

    /// The arrows up and down, which stand over the content where it scrolls vertically.
    std::pair<Ref<RectTransform>, Ref<RectTransform>> VerticalHints() const { return {upScrollHint, downScrollHint}; }
    /// The arrows left and right, which stand over the content where it scrolls horizontally.
    std::pair<Ref<RectTransform>, Ref<RectTransform>> HorizontalHints() const {
        return {leftScrollHint, rightScrollHint};
    }

private:
    void OnFirstFrame() override;
    void OnScrolled(Vector2 pos);
    static void Show(const Ref<RectTransform>& hint, bool show);

    Ref<ScrollView> scrollRect;
    Ref<RectTransform> upScrollHint, downScrollHint, leftScrollHint, rightScrollHint;
    Matrix4 old{1};
};

}  // namespace Praxim
