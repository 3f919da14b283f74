#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutController.h"

namespace Praxim {

/// Where a child stands across the direction of its row or column. `Stretch` centres those that cannot be stretched.
enum class LayoutAlign { Stretch, Start, Center, End };

/// Where the children stand along their row or column when they leave room over.
enum class LayoutJustify { Start, Center, End, SpaceBetween };

/// Sizes and places its object's active children, and asks for the room that they need.
class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    const Insets& Padding() const { return padding; }
    void SetPadding(Insets value) { Change(padding, value); }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Change(spacing, value); }
    LayoutAlign Align() const { return align; }
    void SetAlign(LayoutAlign value) { Change(align, value); }
    LayoutJustify Justify() const { return justify; }
    void SetJustify(LayoutJustify value) { Change(justify, value); }

    LayoutWish WishedWidth() final;
    LayoutWish WishedHeight(float width) final;
    int LayoutPriority() const final { return GroupPriority; }

protected:
    /// A child, and what is remembered of its wishes.
    class Item {
    public:
        explicit Item(SceneObject& child);

        const LayoutSize& Width();
        const LayoutSize& Height(float forWidth);

    private:
        friend class LayoutGroup;
        Ref<SceneObject> child;
        std::optional<LayoutSize> width, height;
        float measuredWidth = 0;
    };

    /// A stretch of one axis.
    struct Slot {
        float start = 0, size = 0;
    };

    // These work inside the padding, and are not called without items.
    virtual LayoutWish ContentWidth(std::span<Item> items) const = 0;
    virtual LayoutWish ContentHeight(std::span<Item> items, float width) const = 0;
    /// A rectangle for each item, measured from the top left corner with y down.
    virtual std::vector<Rect> Arrange(std::span<Item> items, Vector2 room) const = 0;

    /// Lines sizes up along `room`. Spare room goes to the flexible ones; when room is short the largest give way
    /// first.
    std::vector<Slot> Distribute(std::span<const LayoutSize> sizes, float room) const;
    /// Places one size across `room`.
    Slot AlignIn(const LayoutSize& size, float room) const;
    float Gaps(size_t count) const { return count > 1 ? spacing * (count - 1) : 0; }

private:
    friend void Layout::MarkDirty(const SceneObject& object);

    /// Drops what is remembered of a child. Returns false when there was nothing that others still rely on.
    bool Forget(const SceneObject& child);
    void ForgetChildren();
    std::span<Item> Items();

    void ApplyLayout() final;
    bool PlacesChildren() const final { return true; }
    void OnEnabled() final;
    void OnChildrenChanged() final { ForgetChildren(); }
    void OnChildToggled(SceneObject&) final { ForgetChildren(); }

    Insets padding;
    float spacing = 0;
    LayoutAlign align = LayoutAlign::Stretch;
    LayoutJustify justify = LayoutJustify::Start;

    std::vector<Item> items;
    bool itemsAreCurrent = false;
};

}  // namespace Praxim
