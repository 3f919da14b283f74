#pragma once

#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutController.h"

namespace Praxim {

/// Gives its own rectangle the size that its object asks for: by default the height. Inside a group it does nothing,
/// since the group does the same.
class ContentSizeFitter final : public LayoutController {
public:
    static void Describe(TypeBuilder<ContentSizeFitter>& type);

    /// `AtLeastParent` is the preferred size or the parent's, whichever is larger: for a page that scrolls only when it
    /// must. It stretches the anchors along that axis.
    enum class Fit { None, Min, Preferred, AtLeastParent };

    Fit Horizontal() const { return horizontal; }
    void SetHorizontal(Fit value) { Change(horizontal, value); }
    Fit Vertical() const { return vertical; }
    void SetVertical(Fit value) { Change(vertical, value); }

private:
    void ApplyLayout() override;

    Fit horizontal = Fit::None;
    Fit vertical = Fit::Preferred;
};

/// Keeps its own rectangle at a ratio of width to height. Inside a group it asks for the height that suits its width.
class AspectRatioFitter final : public LayoutController, public ILayoutElement {
public:
    static void Describe(TypeBuilder<AspectRatioFitter>& type);

    enum class Mode { WidthControlsHeight, HeightControlsWidth, FitInParent, CoverParent };

    Mode GetMode() const { return mode; }
    void SetMode(Mode value) { Change(mode, value); }
    float Ratio() const { return ratio; }
    void SetRatio(float value) { Change(ratio, value); }

    LayoutWish WishedWidth() override { return {}; }
    LayoutWish WishedHeight(float width) override;
    int LayoutPriority() const override { return GroupPriority; }

private:
    void ApplyLayout() override;

    Mode mode = Mode::WidthControlsHeight;
    float ratio = 1;
};

}  // namespace Praxim
