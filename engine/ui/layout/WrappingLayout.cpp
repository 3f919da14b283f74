/*
 * Places children in rows that wrap at a given width, stacked from the top down. FillRows serves
 * both measuring and placing: it gets the next row's widths from NextRow, distributes them, makes
 * the row as high as its highest child and goes on with the remaining items. FlowLayout breaks
 * rows by the children's own widths, GridLayout by cell width and column count.
 */
#include "engine/ui/layout/WrappingLayout.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

namespace {

/// A row that was measured to hold its children must hold them, whatever rounding did on the way.
constexpr float Tolerance = 0.01f;

}  // namespace

void WrappingLayout::Describe(TypeBuilder<WrappingLayout>& type) {
    type.Base<LayoutGroup>().Field("rowSpacing", &WrappingLayout::rowSpacing, &WrappingLayout::SetRowSpacing);
}

float WrappingLayout::FillRows(std::span<Item> items, float width, std::vector<Rect>& places) const {
    float top = 0;
    while (!items.empty()) {
        // The loop ends only because NextRow returns at least one entry, and it must not return
        // more than there are items.
        const auto columns = Distribute(NextRow(items, width), width);
        float height = 0;
        for (size_t index = 0; index < columns.size(); ++index) {
            height = std::max(height, HeightOf(items[index], columns[index].size).preferred);
        }
        for (size_t index = 0; const Slot& column : columns) {
            const Slot row = AlignIn(HeightOf(items[index++], column.size), height);
            places.push_back({column.start, top + row.start, column.size, row.size});
        }
        top += height + RowSpacing();
        items = items.subspan(columns.size());
    }
    // The last row added a gap too: rows of 20 and 30 with a gap of 5 bring `top` to 60, and the
    // result is 55.
    return top - RowSpacing();
}

LayoutWish WrappingLayout::ContentHeight(std::span<Item> items, float width) const {
    std::vector<Rect> places;
    const float height = FillRows(items, width, places);
    return {height, height};
}

std::vector<Rect> WrappingLayout::Arrange(std::span<Item> items, Vector2 room) const {
    std::vector<Rect> places;
    FillRows(items, room.x, places);
    return places;
}

LayoutWish FlowLayout::ContentWidth(std::span<Item> items) const {
    float widest = 0, total = Gaps(items.size());
    for (Item& item : items) {
        widest = std::max(widest, item.Width().min);
        total += item.Width().preferred;
    }
    return {widest, total};
}

std::vector<LayoutSize> FlowLayout::NextRow(std::span<Item> items, float width) const {
    std::vector<LayoutSize> row;
    float used = 0;
    for (Item& item : items) {
        // The first child goes in however wide it is. `used` already holds the gap before the next
        // one: at width 100 and spacing 10, a second child of 40 ends at 90, and a third would end
        // at 140 and wraps.
        if (!row.empty() && used + item.Width().preferred > width + Tolerance) break;
        used += item.Width().preferred + Spacing();
        row.push_back(item.Width());
    }
    return row;
}

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
    type.Base<WrappingLayout>()
        .Field("columns", &GridLayout::columns, &GridLayout::SetColumns)
        .Field("cellSize", &GridLayout::cellSize, &GridLayout::SetCellSize);
}

LayoutWish GridLayout::ContentWidth(std::span<Item> items) const {
    LayoutSize cell{cellSize.x, cellSize.x};
    if (cellSize.x <= 0) {
        for (Item& item : items) cell.preferred = std::max(cell.preferred, item.Width().preferred);
    }
    // Without a set count, the minimum assumes one column and the preferred width a single row of
    // all items.
    const size_t fewest = std::max(columns, 1), most = columns > 0 ? columns : items.size();
    return {cell.min * fewest + Gaps(fewest), cell.preferred * most + Gaps(most)};
}

std::vector<LayoutSize> GridLayout::NextRow(std::span<Item> items, float width) const {
    size_t count = std::max(columns, 1);
    if (columns <= 0 && cellSize.x > 0) {
        while (count < items.size() && cellSize.x * (count + 1) + Gaps(count + 1) <= width + Tolerance) ++count;
    }
    // The share comes from the full count, so a short last row keeps its cell width: 3 columns in
    // 320 with gaps of 20 give 100, even for one remaining item.
    const float cell = cellSize.x > 0 ? cellSize.x : std::max(0.0f, (width - Gaps(count)) / count);
    return std::vector(std::min(count, items.size()), LayoutSize{cell, cell});
}

LayoutSize GridLayout::HeightOf(Item& item, float width) const {
    return cellSize.y > 0 ? LayoutSize{cellSize.y, cellSize.y} : item.Height(width);
}

}  // namespace Praxim
