#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Praxim {

/// Fills row after row from the top. `justify` places the children along a row, `align` within its height.
class WrappingLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<WrappingLayout>& type);

    /// The gap between rows; the same as the spacing unless it is set.
    float RowSpacing() const { return rowSpacing.value_or(Spacing()); }
    void SetRowSpacing(std::optional<float> value) { Change(rowSpacing, value); }

protected:
    /// The widths of as many of the items as go into the next row: at least one.
    virtual std::vector<LayoutSize> NextRow(std::span<Item> items, float width) const = 0;
    virtual LayoutSize HeightOf(Item& item, float width) const { return item.Height(width); }

private:
    LayoutWish ContentHeight(std::span<Item> items, float width) const final;
    std::vector<Rect> Arrange(std::span<Item> items, Vector2 room) const final;
    /// Returns the height of all rows.
    float FillRows(std::span<Item> items, float width, std::vector<Rect>& places) const;

    std::optional<float> rowSpacing;
};

/// Sets its children side by side at their preferred sizes, like the words of a text.
class FlowLayout final : public WrappingLayout {
private:
    LayoutWish ContentWidth(std::span<Item> items) const override;
    std::vector<LayoutSize> NextRow(std::span<Item> items, float width) const override;
};

/// Sets its children in cells of one width.
class GridLayout final : public WrappingLayout {
public:
    static void Describe(TypeBuilder<GridLayout>& type);

    /// With 0 there are as many as fit.
    int Columns() const { return columns; }
    void SetColumns(int value) { Change(columns, value); }
    /// With a width of 0 the columns share the whole width; with a height of 0 each row is as high as its children.
    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { Change(cellSize, value); }

private:
    LayoutWish ContentWidth(std::span<Item> items) const override;
    std::vector<LayoutSize> NextRow(std::span<Item> items, float width) const override;
    LayoutSize HeightOf(Item& item, float width) const override;

    int columns = 0;
    Vector2 cellSize;
};

}  // namespace Praxim
