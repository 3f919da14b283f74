#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Praxim {

/// A row or a column. Children get their preferred size along it, more only if they are flexible, and fill it across.
/// It is itself flexible along its axis when a child is.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LinearLayout>& type);

    /// Whether the children share the whole length equally, whatever they ask for.
    bool EqualSizes() const { return equalSizes; }
    void SetEqualSizes(bool value) { Change(equalSizes, value); }

protected:
    std::vector<Slot> LineUp(std::span<const LayoutSize> sizes, float room) const;
    LayoutWish Along(std::span<const LayoutSize> sizes) const;
    static LayoutWish Across(std::span<const LayoutSize> sizes);
    static std::vector<LayoutSize> Widths(std::span<Item> items);
    static std::vector<LayoutSize> Heights(std::span<Item> items, std::span<const Slot> columns);
    std::vector<Slot> AlignAll(std::span<const LayoutSize> sizes, float room) const;
    static std::vector<Rect> Cross(std::span<const Slot> columns, std::span<const Slot> rows);

private:
    bool equalSizes = false;
};

class HorizontalLayout final : public LinearLayout {
private:
    LayoutWish ContentWidth(std::span<Item> items) const override;
    LayoutWish ContentHeight(std::span<Item> items, float width) const override;
    std::vector<Rect> Arrange(std::span<Item> items, Vector2 room) const override;
};

class VerticalLayout final : public LinearLayout {
private:
    LayoutWish ContentWidth(std::span<Item> items) const override;
    LayoutWish ContentHeight(std::span<Item> items, float width) const override;
    std::vector<Rect> Arrange(std::span<Item> items, Vector2 room) const override;
};

}  // namespace Praxim
