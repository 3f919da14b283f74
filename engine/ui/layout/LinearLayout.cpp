/*
 * Measures and places children in one row or one column. Widths are settled first and heights are
 * measured against them, because a child's height may depend on its width. The horizontal layout
 * lines children up by width and aligns them by height, the vertical one does the reverse. Content
 * heights come from the same helpers as Arrange, so that measuring and placing agree.
 */
#include "engine/ui/layout/LinearLayout.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void LinearLayout::Describe(TypeBuilder<LinearLayout>& type) {
    type.Base<LayoutGroup>().Field("equalSizes", &LinearLayout::equalSizes, &LinearLayout::SetEqualSizes);
}

// With equal sizes each child enters as the same flexible entry, so nothing but the number of
// `sizes` counts.
std::vector<LayoutGroup::Slot> LinearLayout::LineUp(std::span<const LayoutSize> sizes, float room) const {
    return equalSizes ? Distribute(std::vector(sizes.size(), LayoutSize{.flexible = 1}), room)
                      : Distribute(sizes, room);
}

LayoutWish LinearLayout::Along(std::span<const LayoutSize> sizes) const {
    const float gaps = Gaps(sizes.size());
    // Equal shares must fit the largest child: preferred sizes of 10, 20 and 30 with gaps of 10 in
    // total give 30 * 3 + 10 = 100, not 70.
    if (equalSizes) {
        const LayoutWish largest = Across(sizes);
        return {*largest.min * sizes.size() + gaps, *largest.preferred * sizes.size() + gaps};
    }
    double min = gaps, preferred = gaps;
    // Stays unset without a flexible child, and is 1 however many there are.
    std::optional<float> flexible;
    for (const LayoutSize& size : sizes) {
        min += size.min;
        preferred += size.preferred;
        if (size.flexible > 0) flexible = 1;
    }
    return {min, preferred, flexible};
}

// The minimum and the preferred size may come from different children. `sizes` must hold at least
// one entry, as std::ranges::max needs an element.
LayoutWish LinearLayout::Across(std::span<const LayoutSize> sizes) {
    return {std::ranges::max(sizes, {}, &LayoutSize::min).min,
            std::ranges::max(sizes, {}, &LayoutSize::preferred).preferred};
}

std::vector<LayoutSize> LinearLayout::Widths(std::span<Item> items) {
    std::vector<LayoutSize> sizes(items.size());
    std::ranges::transform(items, sizes.begin(), &Item::Width);
    return sizes;
}

// Pairs items and columns by index, so both must be in the same order.
std::vector<LayoutSize> LinearLayout::Heights(std::span<Item> items, std::span<const Slot> columns) {
    std::vector<LayoutSize> sizes(items.size());
    std::ranges::transform(items, columns, sizes.begin(),
                           [](Item& item, Slot column) { return item.Height(column.size); });
    return sizes;
}

std::vector<LayoutGroup::Slot> LinearLayout::AlignAll(std::span<const LayoutSize> sizes, float room) const {
    std::vector<Slot> slots(sizes.size());
    std::ranges::transform(sizes, slots.begin(), [&](const LayoutSize& size) { return AlignIn(size, room); });
    return slots;
}

std::vector<Rect> LinearLayout::Cross(std::span<const Slot> columns, std::span<const Slot> rows) {
    std::vector<Rect> places(columns.size());
    std::ranges::transform(columns, rows, places.begin(),
                           [](Slot x, Slot y) { return Rect{x.start, y.start, x.size, y.size}; });
    return places;
}

LayoutWish HorizontalLayout::ContentWidth(std::span<Item> items) const {
    return Along(Widths(items));
}

LayoutWish HorizontalLayout::ContentHeight(std::span<Item> items, float width) const {
    return Across(Heights(items, LineUp(Widths(items), width)));
}

std::vector<Rect> HorizontalLayout::Arrange(std::span<Item> items, Vector2 room) const {
    const auto columns = LineUp(Widths(items), room.x);
    return Cross(columns, AlignAll(Heights(items, columns), room.y));
}

LayoutWish VerticalLayout::ContentWidth(std::span<Item> items) const {
    return Across(Widths(items));
}

LayoutWish VerticalLayout::ContentHeight(std::span<Item> items, float width) const {
    return Along(Heights(items, AlignAll(Widths(items), width)));
}

std::vector<Rect> VerticalLayout::Arrange(std::span<Item> items, Vector2 room) const {
    const auto columns = AlignAll(Widths(items), room.x);
    return Cross(columns, LineUp(Heights(items, columns), room.y));
}

}  // namespace Praxim
