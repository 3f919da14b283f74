/*
 * Holds optional sizes and answers the layout's questions with them, ahead of or alongside the
 * other components on the object. Changing a setting, or enabling or disabling the component,
 * calls Layout::MarkDirty, since groups remember earlier answers. The same component can also keep
 * its object out of the parent's group.
 */
#pragma once

#include <optional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/Layout.h"

namespace Praxim {

/// Overrides what its object asks of the layout; what is not set is left to the other components.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    using Length = std::optional<float>;

    Length MinWidth() const { return minWidth; }
    void SetMinWidth(Length value) { Change(minWidth, value); }
    Length MinHeight() const { return minHeight; }
    void SetMinHeight(Length value) { Change(minHeight, value); }
    Length PreferredWidth() const { return preferredWidth; }
    void SetPreferredWidth(Length value) { Change(preferredWidth, value); }
    Length PreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(Length value) { Change(preferredHeight, value); }
    Length FlexibleWidth() const { return flexibleWidth; }
    void SetFlexibleWidth(Length value) { Change(flexibleWidth, value); }
    Length FlexibleHeight() const { return flexibleHeight; }
    void SetFlexibleHeight(Length value) { Change(flexibleHeight, value); }

    // Exactly this much, neither squeezed nor stretched: `width`, `height` and `size` in markup.
    void FixWidth(float width);
    void FixHeight(float height);
    void FixSize(Vector2 size);

    bool IgnoresLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout, value); }

    int LayoutPriority() const override { return priority; }
    void SetLayoutPriority(int value) { Change(priority, value); }

    LayoutWish WishedWidth() override { return {minWidth, preferredWidth, flexibleWidth}; }
    LayoutWish WishedHeight(float) override { return {minHeight, preferredHeight, flexibleHeight}; }

private:
    template <class T>
    void Change(T& setting, T value) {
        // The value is stored before MarkDirty runs, because that can read IgnoresLayout and would
        // otherwise see the old answer.
        if (std::exchange(setting, value) != value) Layout::MarkDirty(Object());
    }

    void OnEnabled() override { Layout::MarkDirty(Object()); }
    void OnDisabled() override { Layout::MarkDirty(Object()); }

    // Unset is not 0: an unset length leaves the measure to the others, while a 0 takes part in
    // the vote. A negative or infinite length counts as unset there.
    Length minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
    bool ignoreLayout = false;
    // By default a value set here beats those at GroupPriority and GraphicPriority, measure by
    // measure.
    int priority = OverridePriority;
};

}  // namespace Praxim
