#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class LayoutElement;
class ScrollView;

/// A column of many rows that costs about what is in view. Of the rows that it is given, it makes those in or near its
/// scroll view's viewport at once, and then the others, a viewport further out in every frame, until all are there.
/// Switched off, it lets the rows out of view sleep, and wakes them the same way when it is switched on again.
///
///     <Object><VerticalLayout/><LazyColumn rowHeight="180"/></Object>
///
/// A row that is not made yet, or asleep, keeps its room in a spacer: at the height it had, or before any row has been
/// made, at the height of those that were, else at `rowHeight`. So the scroll bar and scrolling stay true, and what is
/// in view stays where it is while the rows around it change. The column owns its object's children: the rows, in
/// their order, and the spacers.
class LazyColumn final : public Component {
public:
    static void Describe(TypeBuilder<LazyColumn>& type);

    /// Makes the row of that index under the column's object, and returns it.
    using RowMaker = Delegate<Ref<SceneObject>(size_t index)>;

    /// Replaces the rows. None is made until the column is laid out and its frame comes.
    void SetRows(size_t count, RowMaker maker);
    /// The row if it has been made, awake or asleep.
    Ref<SceneObject> Row(size_t index) const;
    /// Whether every row is made and awake.
    bool IsComplete() const { return first == 0 && last == slots.size(); }

private:
    struct Slot {
        Ref<SceneObject> row;
        /// As last measured.
        std::optional<float> height;
    };

    /// What must stay in place on the screen while rows above it come and go: the top of the first awake row that
    /// reaches into the view, or else the bottom of the column when all of that is above the view.
    struct Anchor {
        Ref<RectTransform> edge;
        bool isBottom = false;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

    /// Makes or wakes rows until those between the two depths are there. Returns whether it changed anything.
    bool Grow(float top, float bottom);
    /// Makes or wakes one row, and returns its height; nothing when its maker has gone.
    std::optional<float> Bring(size_t index);
    /// Lets the awake rows outside the two depths sleep.
    void Shrink(float top, float bottom);
    /// The first row whose room reaches below that depth, by the heights that are known or assumed.
    size_t IndexAt(float depth) const;

    float Spacing() const;
    Insets Padding() const;
    float Estimate() const;
    float RoomOf(size_t begin, size_t end) const;
    void SetHeight(size_t index, float height);
    void UpdateSpacers();
    Ref<LayoutElement> MakeSpacer();

    // Depths are measured down from the column's top edge, in its own units.
    float DepthOf(float worldY) const;
    float TopOf(size_t index) const;
    float BottomOf(size_t index) const;
    /// The view's top and bottom, or the whole column without a scroll view.
    std::pair<float, float> View() const;
    Anchor FindAnchor(float viewTop) const;
    std::optional<float> Place(const Anchor& anchor) const;

    float rowHeight = 144;
    RowMaker maker;
    std::vector<Slot> slots;
    /// The awake rows; made rows outside them sleep.
    size_t first = 0, last = 0;
    double knownHeights = 0;
    size_t knownCount = 0;
    Ref<LayoutElement> above, below;
    Ref<ScrollView> scrollView;
    int framesAwake = 0;
};

}  // namespace Praxim
