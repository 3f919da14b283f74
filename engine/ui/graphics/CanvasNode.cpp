/*
 * Mirrors the active objects below a canvas as a tree of nodes, from which draw lists are filled
 * and hits are found. Synchronize has to come first: guided by revision numbers, it refreshes
 * components and children and measures, from the leaves up, how far subtrees reach. Draw and
 * CollectHits then walk down with a context of transform, clip and group effect, and pass over
 * children whose reach misses the area in question.
 */
#include "engine/ui/graphics/CanvasNode.h"

#include <algorithm>
#include <unordered_map>

#include "engine/reflection/KnownCast.h"
#include "engine/render/Rects.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Masks.h"

namespace Praxim {
namespace {

// Stands for a reach without bounds, yet is finite, so that rectangles can still be joined and
// compared with it.
constexpr Rect Everywhere{-1e9f, -1e9f, 2e9f, 2e9f};

/// Fringes and snapping move an edge by less than this many pixels.
constexpr float Slack = 2;

bool StaysInPlane(const Matrix4& matrix) {
    // Columns 0, 1 and 3 carry x, y and the translation. A point with z 0 keeps z 0 when their z
    // parts are zero; column 2 has no say in that.
    return matrix[0].z == 0 && matrix[1].z == 0 && matrix[3].z == 0;
}

// Returns true for a matching kind even when the slot is taken, so the first enabled component of
// a kind wins and a second is not tried for other slots.
template <class T>
bool Take(Ref<T>& slot, Component& component) {
    T* match = KnownCast<T*>(&component);
    if (match && !slot) slot = match;
    return match != nullptr;
}

}  // namespace

bool CanvasNode::Synchronize() {
    // The revisions start empty, so the first call does the full work. Children are not looked at
    // when this object's revision stands still, so a change below must raise it too. It is stored
    // before measuring, which leaves a change made meanwhile to the next call.
    if (!object || std::exchange(revision, object->Revision()) == object->Revision()) return false;
    if (std::exchange(structureRevision, object->StructureRevision()) != object->StructureRevision()) {
        FindComponents();
        MatchChildren();
    }
    Measure();
    return true;
}

void CanvasNode::FindComponents() {
    // Taken even when disabled, unlike the components below, because a disabled canvas has to hide
    // its subtree.
    canvas = object->GetComponent<Canvas>();
    group = nullptr;
    graphic = nullptr;
    rectMask = nullptr;
    shapeMask = nullptr;
    for (const auto& component : object->ComponentList()) {
        if (!component->Enabled() || component.get() == &object->GetRectTransform()) continue;
        Take(graphic, *component) || Take(group, *component) || Take(rectMask, *component) ||
            Take(shapeMask, *component);
    }
}

void CanvasNode::MatchChildren() {
    std::vector<SceneObject*> active;
    for (const auto& child : object->ChildList()) {
        if (child->ActiveInHierarchy()) active.push_back(child.get());
    }
    const auto objectOf = [](const CanvasNode& node) { return node.object.Get(); };
    if (std::ranges::equal(active, children, {}, {}, objectOf)) return;

    // Nodes of children that stay are moved over, so that a new order or one new sibling does not
    // cost the others their remembered components and reach.
    std::vector<CanvasNode> former = std::exchange(children, {});
    std::unordered_map<const SceneObject*, CanvasNode*> known;
    for (CanvasNode& node : former) known[objectOf(node)] = &node;
    children.reserve(active.size());
    for (SceneObject* child : active) {
        const auto found = known.find(child);
        children.push_back(found != known.end() ? std::move(*found->second) : CanvasNode(*child));
    }
}

void CanvasNode::Measure() {
    reach = graphicReach = graphic ? graphic->Reach() : Rect();
    for (CanvasNode& child : children) {
        // Cleared before the tests, so that a child skipped below counts as empty and is passed
        // over by VisitChildren.
        child.reachInParent = {};
        child.Synchronize();
        if (!child.object || child.reach.IsEmpty() || !child.IsDrawnByParent()) continue;
        child.toParent = child.object->GetTransform().LocalToParent();
        // What is turned out of the plane can land anywhere once the parent turns too.
        const bool bounded = StaysInPlane(child.toParent) && child.reach.width < Everywhere.width / 2;
        // A child that already reaches everywhere must stay so: put through a scale of 0.001, its
        // width of 2e9 would shrink to 2e6 and look bounded.
        child.reachInParent = bounded ? Placement::From(child.toParent).Apply(child.reach) : Everywhere;
        reach = Rects::Enclosing(reach, child.reachInParent);
    }
}

bool CanvasNode::IsDrawnByParent() const {
    // A canvas that overrides sorting gets a layer of its own, and would be drawn twice if its
    // parent drew it too.
    return !canvas || (canvas->IsActiveAndEnabled() && !canvas->OverrideSorting());
}

void CanvasNode::VisitChildren(const Context& context, const Rect& area,
                               FunctionRef<void(const CanvasNode&, const Context&)> visit) const {
    if (area.IsEmpty()) return;
    const Placement placement = Placement::From(context.ToScreen);
    const Rect wanted = Rects::Grown(area, Slack);
    for (const CanvasNode& child : children) {
        if (child.reachInParent.IsEmpty()) continue;
        // An unbounded child skips the overlap test, since its placeholder rectangle says nothing
        // about where it lands.
        if (child.reachInParent != Everywhere && !placement.Apply(child.reachInParent).Overlaps(wanted)) continue;
        visit(child, {context.ToScreen * child.toParent, context.Clip, context.Group});
    }
}

bool CanvasNode::Draw(DrawList& list, Context context) const {
    if (group) context.Group = group->AppliedTo(context.Group);
    const Placement placement = Placement::From(context.ToScreen);
    bool settled = true;

    // The subtree of a faded group is still walked, since a group within it may ignore its parents.
    const bool shows = context.Group.Alpha > 0 && (!shapeMask || shapeMask->ShowGraphic());
    // Tests this graphic's own reach; children may be in sight when it is not, and are tested one
    // by one later.
    const bool inSight = Rects::Grown(placement.Apply(graphicReach), Slack).Overlaps(context.Clip.Area);
    // A shape mask needs its mesh prepared even when the graphic itself is not shown, since the
    // mesh gives the mask its shape.
    if (graphic && inSight && (shows || shapeMask)) {
        Graphic& drawn = *graphic;
        // Snapping stays in this copy. Children are placed from the unsnapped transform in the
        // context.
        Placement snapped = placement;
        settled = drawn.Prepare(snapped);
        if (shows)
            list.Add(drawn.mesh, snapped, context.Clip, drawn.tint * Color::White().WithAlpha(context.Group.Alpha));
        // Comes after the graphic was added, so that the mask cuts the children but not the
        // graphic that forms it.
        if (shapeMask) context.Clip = list.AddMask(drawn.mesh, snapped, context.Clip);
    } else if (graphic && shapeMask) {
        // A mask out of sight lets nothing through, so the subtree need not be walked.
        return true;
    }

    // Narrowed after the graphic on this object was added, so the rectangle clips just what lies
    // below it.
    if (rectMask) context.Clip.Area = context.Clip.Area.Intersection(placement.Apply(rectMask->Area()));
    VisitChildren(context, context.Clip.Area,
                  [&](const CanvasNode& child, const Context& inherited) { settled &= child.Draw(list, inherited); });
    return settled;
}

void CanvasNode::CollectHits(Vector2 point, Context context, std::vector<Ref<Graphic>>& hits) const {
    if (!object) return;
    if (group) context.Group = group->AppliedTo(context.Group);
    const Placement placement = Placement::From(context.ToScreen);
    const Vector2 local = placement.Invert(point);
    if (graphic && graphic->TakesHits() && context.Group.BlocksRaycasts && graphic->HitRect().Contains(local) &&
        graphic->TakesHitAt(local)) {
        hits.push_back(graphic);
    }
    if (rectMask && !placement.Apply(rectMask->Area()).Contains(point)) return;
    // Hits go by the rectangle of a shape mask, not by the shape of its mesh. The mask's own
    // graphic has been tested before this point.
    if (graphic && shapeMask && !object->GetRectTransform().GetRect().Contains(local)) return;
    // The area is one pixel wide and high because an empty one would visit no children.
    VisitChildren(context, {point.x, point.y, 1, 1}, [&](const CanvasNode& child, const Context& inherited) {
        child.CollectHits(point, inherited, hits);
    });
}

}  // namespace Praxim
