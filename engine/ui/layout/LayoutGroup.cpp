/*
 * Measures an object's children and sets their rectangles, with the arrangement itself left to
 * derived classes. Items lists the children that take part and remembers their sizes until Forget
 * or ForgetChildren drops them. The wishes go from there through ContentWidth or ContentHeight,
 * with the padding added. ApplyLayout takes the padding off, calls Arrange and turns its
 * rectangles into placements. Distribute and AlignIn do the sums along and across a row or column.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"

namespace Praxim {

namespace {

/// What is left of a size under a common limit. Flexible children take what remains, so they give way sooner.
float Limited(const LayoutSize& size, float limit) {
    // At a limit of 100 a preferred 80 stays 80, or becomes 50 if it is flexible. The minimum
    // holds at any limit.
    return std::clamp(size.flexible > 0 ? limit / 2 : limit, size.min, size.preferred);
}

/// The highest limit under which the sizes fit the room.
float FindLimit(std::span<const LayoutSize> sizes, float room) {
    constexpr int Halvings = 24;
    // The search starts from twice the room because a flexible size gets half the limit. With 100
    // and 300 in a room of 200 the limit settles at 100, and both get 100. If the minimums alone
    // don't fit, it ends at 0 and each size gets its minimum.
    float fitting = 0, tooHigh = 2 * std::max(room, 0.0f);
    for (int step = 0; step < Halvings; ++step) {
        const float limit = (fitting + tooHigh) / 2;
        float total = 0;
        for (const LayoutSize& size : sizes) total += Limited(size, limit);
        (total <= room ? fitting : tooHigh) = limit;
    }
    return fitting;
}

LayoutWish Padded(LayoutWish wish, float padding) {
    return {wish.min.value_or(0) + padding, wish.preferred.value_or(0) + padding, wish.flexible};
}

/// Never negative or undefined.
float Inside(float size, float padding) {
    return size > padding ? size - padding : 0;
}

}  // namespace

LayoutGroup::Item::Item(SceneObject& child) : child(child) {}

const LayoutSize& LayoutGroup::Item::Width() {
    if (!width) width = Layout::WidthOf(*child);
    return *width;
}

const LayoutSize& LayoutGroup::Item::Height(float forWidth) {
    // One height is kept, for the last width asked about; another width measures again.
    if (!height || measuredWidth != forWidth) height = Layout::HeightOf(*child, forWidth);
    measuredWidth = forWidth;
    return *height;
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Base<LayoutController>()
        .Field("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Field("spacing", &LayoutGroup::spacing, &LayoutGroup::SetSpacing)
        .Field("align", &LayoutGroup::align, &LayoutGroup::SetAlign)
        .Field("justify", &LayoutGroup::justify, &LayoutGroup::SetJustify);
}

LayoutWish LayoutGroup::WishedWidth() {
    const auto current = Items();
    return Padded(current.empty() ? LayoutWish{} : ContentWidth(current), padding.Horizontal());
}

LayoutWish LayoutGroup::WishedHeight(float width) {
    const auto current = Items();
    return Padded(current.empty() ? LayoutWish{} : ContentHeight(current, Inside(width, padding.Horizontal())),
                  padding.Vertical());
}

std::vector<LayoutGroup::Slot> LayoutGroup::Distribute(std::span<const LayoutSize> sizes, float room) const {
    room -= Gaps(sizes.size());
    double preferred = 0, flexible = 0;
    for (const LayoutSize& size : sizes) {
        preferred += size.preferred;
        flexible += size.flexible;
    }
    const float spare = std::max<float>(room - preferred, 0);
    // The 0.01 keeps rounding in the sums from counting as a shortage.
    const std::optional<float> limit = preferred > room + 0.01 ? std::optional(FindLimit(sizes, room)) : std::nullopt;

    double position = 0, gap = spacing;
    // Flexible sizes use up the spare room, so justify matters when there are none. A spare 60
    // between 4 children widens each gap by 20.
    if (flexible == 0) {
        if (justify == LayoutJustify::Center) position = spare / 2;
        if (justify == LayoutJustify::End) position = spare;
        if (justify == LayoutJustify::SpaceBetween && sizes.size() > 1) gap += spare / (sizes.size() - 1);
    }

    std::vector<Slot> slots;
    slots.reserve(sizes.size());
    for (const LayoutSize& size : sizes) {
        // A spare 90 with shares of 1 and 2 adds 30 and 60.
        const float extra = flexible > 0 ? spare * size.flexible / flexible : 0;
        slots.push_back({static_cast<float>(position), limit ? Limited(size, *limit) : size.preferred + extra});
        position += slots.back().size + gap;
    }
    return slots;
}

LayoutGroup::Slot LayoutGroup::AlignIn(const LayoutSize& size, float room) const {
    const bool fills = size.flexible > 0 || (align == LayoutAlign::Stretch && size.canStretch);
    // A minimum above the room sticks out: 140 in 100, centred, starts at -20.
    const float length = std::max(size.min, fills ? room : std::min(size.preferred, room));
    const float share = align == LayoutAlign::Start ? 0 : align == LayoutAlign::End ? 1 : 0.5f;
    return {(room - length) * share, length};
}

bool LayoutGroup::Forget(const SceneObject& child) {
    // Nothing is remembered here. If the group is already queued, the news has gone up before and
    // the climb can stop.
    if (!itemsAreCurrent) return !IsLayoutRequested();

    const auto item =
        std::ranges::find_if(items, [&](const Item& each) { return each.child.GetLifetime() == child.GetLifetime(); });
    const bool takesPart = child.ActiveSelf() && !Layout::IsIgnored(child);
    if (takesPart != (item != items.end())) {
        itemsAreCurrent = false;
    } else if (takesPart) {
        item->width = item->height = std::nullopt;
    } else {
        // A child that was left out before and still is can't affect the group.
        return false;
    }
    return true;
}

void LayoutGroup::ForgetChildren() {
    const bool alreadyKnown = !std::exchange(itemsAreCurrent, false) && IsLayoutRequested();
    if (Enabled() && !alreadyKnown) MarkLayoutDirty();
}

void LayoutGroup::OnEnabled() {
    // Items sets the flag even while the group is off, and a list from that time may be stale.
    itemsAreCurrent = false;
    MarkLayoutDirty();
}

std::span<LayoutGroup::Item> LayoutGroup::Items() {
    // A group that is not running hears of no changes, so it can remember nothing.
    if (itemsAreCurrent && IsActiveAndEnabled()) return items;
    items.clear();
    items.reserve(Object().ChildCount());
    for (const auto& child : Object().ChildList()) {
        if (child->ActiveSelf() && !Layout::IsIgnored(*child)) items.emplace_back(*child);
    }
    itemsAreCurrent = true;
    return items;
}

void LayoutGroup::ApplyLayout() {
    if (Items().empty()) return;
    const Vector2 size = GetRectTransform().Size();
    const auto places = Arrange(items, {Inside(size.x, padding.Horizontal()), Inside(size.y, padding.Vertical())});

    // A resized child's callbacks may change the children, in which case this group runs again.
    for (size_t index = 0; index < places.size() && index < items.size() && itemsAreCurrent; ++index) {
        RectTransform& transform = items[index].child->GetRectTransform();
        const Rect& place = places[index];
        const Vector2 pivot = transform.Pivot();
        // Arrange counts y downwards from the top left corner, while the position counts it
        // upwards from there to the pivot. With a top padding of 10, y 20, height 40 and pivot 0.5
        // that is -10 - 20 - 20 = -50.
        const Vector2 position(padding.left + place.x + place.width * pivot.x,
                               -padding.top - place.y - place.height * (1 - pivot.y));
        transform.SetPlacement({{0, 1}, {0, 1}, pivot, position, place.Size()});
    }
}

}  // namespace Praxim
