#pragma once

#include <optional>

namespace Praxim {

class SceneObject;

/// What a component asks for along one axis. What it leaves out, the others on its object decide.
struct LayoutWish {
    std::optional<float> min, preferred;
    /// Its share of the room that is left over. An explicit 0 also keeps a group from stretching it.
    std::optional<float> flexible;
};

/// A component that has a say in its object's size. It calls `Layout::MarkDirty` when it is enabled or disabled, and
/// whenever its answers change; until then they are remembered.
class ILayoutElement {
public:
    static constexpr int GraphicPriority = 0, GroupPriority = 1, OverridePriority = 2;

    virtual LayoutWish WishedWidth() = 0;
    virtual LayoutWish WishedHeight(float width) = 0;
    /// Of the enabled elements on an object the highest priority is heard, and among equals the largest wish.
    virtual int LayoutPriority() const { return GraphicPriority; }

protected:
    ~ILayoutElement() = default;
};

/// A component that can keep its object out of its parent's group. It calls `Layout::MarkDirty` as an element does.
class ILayoutIgnorer {
public:
    virtual bool IgnoresLayout() const = 0;

protected:
    ~ILayoutIgnorer() = default;
};

/// What all the elements on an object come to along one axis.
struct LayoutSize {
    float min = 0, preferred = 0, flexible = 0;
    bool canStretch = true;
};

/// Layouts are brought up to date in every frame, after the late update and before drawing.
namespace Layout {

/// Says that what an object asks for has changed. Only the groups that depend on it are laid out again.
void MarkDirty(const SceneObject& object);

/// Brings every layout up to date, for code that needs the rectangles before the frame is drawn.
void RebuildNow();

LayoutSize WidthOf(const SceneObject& object);
LayoutSize HeightOf(const SceneObject& object, float width);

bool IsIgnored(const SceneObject& object);
/// Whether a group on its parent decides its rectangle.
bool IsPlacedByParent(const SceneObject& object);

}  // namespace Layout

}  // namespace Praxim
