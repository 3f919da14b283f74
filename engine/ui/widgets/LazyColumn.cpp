/*
 * Fills a scrolling column with rows that are made only once the view comes near them. The awake
 * rows are those from `first` up to but not including `last`; two spacers hold the room of the
 * others, by known or estimated heights. Each late update widens the range around the view until
 * the column is complete, and shifts the content so that what is in view stays put when real
 * heights differ from the guesses. Disabling puts the rows far from the view to sleep, so that the
 * next start has few to wake.
 */
#include "engine/ui/widgets/LazyColumn.h"

#include <cmath>
#include <limits>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Praxim {
namespace {

/// How far beyond the view rows are made at once, and how much further out in every frame after, in viewports.
constexpr float Margin = 0.5f;
constexpr float ReachPerFrame = 1;
/// Shifts smaller than this are rounding.
constexpr float Tolerance = 0.01f;

}  // namespace

void LazyColumn::Describe(TypeBuilder<LazyColumn>& type) {
    type.Base<Component>().Field("rowHeight", &LazyColumn::rowHeight);
}

void LazyColumn::SetRows(size_t count, RowMaker rowMaker) {
    for (const Slot& slot : slots) {
        if (!slot.row) continue;
        // Switched off as well, so that the row takes no more room even while it waits to be
        // destroyed.
        slot.row->SetActive(false);
        slot.row->Destroy();
    }
    // The heights of the rows that went are kept as the best guess at those to come.
    slots.assign(count, {});
    first = last = 0;
    maker = std::move(rowMaker);
    framesAwake = 0;
    if (!above) above = MakeSpacer();
    if (!below) below = MakeSpacer();
    // The spacers frame the rows, and `Bring()` relies on the upper one being child 0.
    above->Object().SetAsFirstSibling();
    below->Object().SetAsLastSibling();
    UpdateSpacers();
}

Ref<SceneObject> LazyColumn::Row(size_t index) const {
    return index < slots.size() ? slots[index].row : nullptr;
}

void LazyColumn::OnEnabled() {
    framesAwake = 0;
    scrollView = nullptr;
    for (const Ref<ScrollView>& view : GetComponentsInParent<ScrollView>()) {
        // A view that only scrolls sideways does not limit which rows can be seen.
        if (!view->Vertical()) continue;
        scrollView = view;
        break;
    }
}

void LazyColumn::OnDisabled() {
    // What is going anyway need not be put to sleep first.
    if (IsDoomed() || !scrollView || first == last) return;
    const auto [top, bottom] = View();
    const float margin = (bottom - top) * Margin;
    // Rows go to sleep from the two ends only, so the awake ones stay one unbroken range.
    Shrink(top - margin, bottom + margin);
    UpdateSpacers();
}

void LazyColumn::OnLateUpdate() {
    if (IsComplete() || !maker || IsDoomed()) return;
    // Where everything is, with whatever changed since the last frame.
    Layout::RebuildNow();
    const auto [top, bottom] = View();
    // For a view 800 high the reach is 400 in the first frame, then 1200, then 2000, which spreads
    // the cost of making rows.
    const float reach = (bottom - top) * (Margin + ReachPerFrame * static_cast<float>(framesAwake++));
    const Anchor anchor = FindAnchor(top);
    const std::optional<float> before = Place(anchor);
    if (!Grow(top - reach, bottom + reach) || !before) return;

    // The new rows and the changed spacers need their real places before the anchor is measured
    // again.
    Layout::RebuildNow();
    const std::optional<float> after = Place(anchor);
    const Ref<RectTransform> content = scrollView ? scrollView->Content() : nullptr;
    if (!after || !content || std::abs(*before - *after) < Tolerance) return;
    Vector2 position = content->AnchoredPosition();
    // If rows above came out 30 taller than guessed, the anchor sinks from 100 to 70 in the view,
    // and the content moves up by 30 to bring it back.
    position.y += *before - *after;
    content->SetAnchoredPosition(position);
}

bool LazyColumn::Grow(float top, float bottom) {
    const size_t oldFirst = first, oldLast = last;
    const float spacing = Spacing();
    // Where the next row down would start, and where the next one up would end.
    float down = 0, up = 0;
    if (first < last) {
        down = BottomOf(last - 1) + spacing;
        up = TopOf(first) - spacing;
    } else {
        // With nothing awake, the column starts where the view is, by the heights that it knows or assumes.
        first = last = IndexAt(top);
        up = Padding().top + RoomOf(0, first);
        // With a top padding of 10, a spacing of 5 and rows of 50, starting at row 2 puts `up` at
        // 115, the end of row 1, and `down` at 120.
        down = first > 0 ? up + spacing : up;
    }

    for (; last < slots.size() && down < bottom; ++last) {
        const std::optional<float> height = Bring(last);
        // The range has not been widened yet, so the same row is asked for first the next time.
        if (!height) break;
        down += *height + spacing;
    }
    for (; first > 0 && up > top; --first) {
        const std::optional<float> height = Bring(first - 1);
        if (!height) break;
        up -= *height + spacing;
    }
    const bool changed = first != oldFirst || last != oldLast;
    if (changed) UpdateSpacers();
    return changed;
}

std::optional<float> LazyColumn::Bring(size_t index) {
    Slot& slot = slots[index];
    if (slot.row) {
        slot.row->SetActive(true);
    } else {
        const Ref<SceneObject> row = maker(index);
        if (!row) return std::nullopt;
        if (row->ParentOrNull() != &Object()) row->SetParent(Object());
        int madeBefore = 0;
        // Sleeping rows count too, for they are still children. If two earlier rows exist, this
        // one gets sibling index 3, after the upper spacer and those two.
        for (size_t other = 0; other < index; ++other) madeBefore += slots[other].row ? 1 : 0;
        row->SetSiblingIndex(1 + madeBefore);
        row->SetActive(true);
        slot.row = row;
    }
    // Asked of the layout at the width inside the padding, because a row just made has not been
    // laid out and its rectangle says nothing yet.
    const float height = Layout::HeightOf(*slot.row, GetRectTransform().Size().x - Padding().Horizontal()).preferred;
    SetHeight(index, height);
    return height;
}

void LazyColumn::Shrink(float top, float bottom) {
    const auto sleep = [this](size_t index) {
        const Slot& slot = slots[index];
        // A row that was never laid out has no height, which must not replace a known one.
        if (const float height = slot.row->GetRectTransform().Size().y; height > 0) SetHeight(index, height);
        slot.row->SetActive(false);
    };
    while (first < last && BottomOf(first) < top) sleep(first++);
    while (last > first && TopOf(last - 1) > bottom) sleep(--last);
}

size_t LazyColumn::IndexAt(float depth) const {
    const float spacing = Spacing();
    float edge = Padding().top;
    for (size_t index = 0; index < slots.size(); ++index) {
        edge += slots[index].height.value_or(Estimate());
        // A depth in the gap between two rows gives the lower one.
        if (edge > depth) return index;
        edge += spacing;
    }
    return slots.size();
}

float LazyColumn::Spacing() const {
    const Ref<LayoutGroup> group = GetComponent<LayoutGroup>();
    return group ? group->Spacing() : 0;
}

Insets LazyColumn::Padding() const {
    const Ref<LayoutGroup> group = GetComponent<LayoutGroup>();
    return group ? group->Padding() : Insets{};
}

float LazyColumn::Estimate() const {
    // The average of the heights known so far: 100 and 60 make 80. Until one is known, the
    // configured height serves.
    return knownCount > 0 ? static_cast<float>(knownHeights / static_cast<double>(knownCount)) : rowHeight;
}

float LazyColumn::RoomOf(size_t begin, size_t end) const {
    if (end <= begin) return 0;
    const float estimate = Estimate();
    // Counts only the gaps between these rows, as the group adds the one beside the spacer itself:
    // three rows of 50 at a spacing of 5 take 160.
    double room = Spacing() * static_cast<double>(end - begin - 1);
    for (size_t index = begin; index < end; ++index) room += slots[index].height.value_or(estimate);
    return static_cast<float>(room);
}

void LazyColumn::SetHeight(size_t index, float height) {
    std::optional<float>& known = slots[index].height;
    if (known) {
        // Takes the old height out of the sum first, so that a row measured again is not counted
        // twice.
        knownHeights -= *known;
    } else {
        ++knownCount;
    }
    knownHeights += height;
    known = height;
}

void LazyColumn::UpdateSpacers() {
    const auto hold = [](LayoutElement& spacer, float room, bool isUsed) {
        if (isUsed) spacer.FixHeight(room);
        // An unused spacer is switched off and not just made 0 high, as the group would still put
        // its spacing next to it.
        spacer.Object().SetActive(isUsed);
    };
    hold(*above, RoomOf(0, first), first > 0);
    hold(*below, RoomOf(last, slots.size()), last < slots.size());
}

Ref<LayoutElement> LazyColumn::MakeSpacer() {
    return SceneObject::Create("Spacer", Object())->AddComponent<LayoutElement>();
}

float LazyColumn::DepthOf(float worldY) const {
    const RectTransform& rect = GetRectTransform();
    // Depth grows downward from the column's top edge, while y grows upward.
    return rect.GetRect().Max().y - rect.InverseTransformPoint({0, worldY, 0}).y;
}

float LazyColumn::TopOf(size_t index) const {
    return DepthOf(slots[index].row->GetRectTransform().WorldRect().Max().y);
}

float LazyColumn::BottomOf(size_t index) const {
    return DepthOf(slots[index].row->GetRectTransform().WorldRect().y);
}

std::pair<float, float> LazyColumn::View() const {
    // Without a scroll view there is no limit to what is seen, so `Grow()` brings all rows in one
    // go, as far as the maker supplies them.
    if (!scrollView) return {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    const Rect view = scrollView->Viewport().WorldRect();
    return {DepthOf(view.Max().y), DepthOf(view.y)};
}

LazyColumn::Anchor LazyColumn::FindAnchor(float viewTop) const {
    // A column that starts in the view or below it has nothing above the view to change.
    if (!(viewTop > 0) || !std::isfinite(viewTop)) return {};
    for (size_t index = first; index < last; ++index) {
        // The first awake row that reaches into the view is held by its top edge.
        if (BottomOf(index) > viewTop) return {slots[index].row->GetRectTransform(), false};
    }
    // No awake row reaches down to the view, so the column's lower edge is held instead.
    return {GetRectTransform(), true};
}

std::optional<float> LazyColumn::Place(const Anchor& anchor) const {
    if (!anchor.edge || !scrollView) return std::nullopt;
    const Rect edge = anchor.edge->WorldRect();
    // Taken in the viewport's space, so that the values before and after a rebuild can be
    // compared.
    return scrollView->Viewport().InverseTransformPoint({0, anchor.isBottom ? edge.y : edge.Max().y, 0}).y;
}

}  // namespace Praxim
