#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/graphics/CanvasGroup.h"

namespace Praxim {

class Canvas;
class Graphic;
class RectMask;
class ShapeMask;

/// What the canvas system remembers of one active object: the components that matter to drawing, and how far its
/// subtree reaches. Only subtrees that have changed are looked at again, and those out of sight are skipped whole.
///
/// Filling a mesh runs foreign code, which may change the scene; it cannot change this tree while it is being walked.
class CanvasNode {
public:
    /// What an object inherits from those above it.
    struct Context {
        Matrix4 ToScreen;
        Praxim::Clip Clip;
        CanvasGroup::Effect Group;
    };

    explicit CanvasNode(SceneObject& object) : object(object) {}

    const Ref<SceneObject>& Object() const { return object; }

    /// Catches up with the scene, and returns whether anything had changed.
    bool Synchronize();

    /// Returns false when a graphic wants to be drawn again in the next frame.
    bool Draw(DrawList& list, Context context) const;
    /// Adds the graphics that take a hit at a screen point, in the order of drawing.
    void CollectHits(Vector2 point, Context context, std::vector<Ref<Graphic>>& hits) const;

private:
    void FindComponents();
    void MatchChildren();
    void Measure();
    /// Whether the canvas above draws it; if not, it is hidden or has a layer of its own.
    bool IsDrawnByParent() const;
    /// Visits the children that reach into an area of the screen.
    void VisitChildren(const Context& context, const Rect& area,
                       FunctionRef<void(const CanvasNode&, const Context&)> visit) const;

    /// Around everything in the subtree, in the parent's space; empty when the parent does not draw it.
    Rect reachInParent;
    Matrix4 toParent;

    Ref<SceneObject> object;
    std::optional<uint64_t> revision, structureRevision;
    /// In its own space.
    Rect reach, graphicReach;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> group;
    Ref<Graphic> graphic;
    Ref<RectMask> rectMask;
    Ref<ShapeMask> shapeMask;
    std::vector<CanvasNode> children;
};

}  // namespace Praxim
