/*
 * Pushes a cursor when the pointer enters an object and pops it when the pointer leaves. A push
 * lands on top, so entering an outer object after an inner one would cover the inner cursor;
 * OnHoverStart therefore lifts off the cursors drawn later and puts them back above its own.
 */
#include "framework/scene/hover/HoverCursor.h"

#include <algorithm>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "framework/scene/cursor/MouseCursor.h"

namespace Praxim {

void HoverCursor::Describe(TypeBuilder<HoverCursor>& type) {
    type.Base<HoverBehaviourBase>()
        .Field("target", &HoverCursor::target)
        .Field("cursorAsset", &HoverCursor::cursorAsset);
}

namespace {

/// The sibling indices from the root down to the object.
std::vector<int> TreePath(const SceneObject& object) {
    std::vector<int> path;
    for (const SceneObject* node = &object; node; node = node->Parent().Get()) path.push_back(node->SiblingIndex());
    std::ranges::reverse(path);
    return path;
}

}  // namespace

bool HoverCursor::DrawnBefore(const HoverCursor& a, const HoverCursor& b) {
    // Vectors compare element by element and a prefix counts as smaller: parent {0, 2} comes
    // before its child {0, 2, 1}, and both come before {0, 3}.
    return TreePath(a.Object()) < TreePath(b.Object());
}

void HoverCursor::OnHoverStart(const PointerData* pointer) {
    if (!pointer || !pointer->Hovered) return MouseCursor::Push(cursorAsset);
    // The hovered object and the objects around it, which the pointer is over as well.
    std::vector<HoverCursor*> hovered{this};
    for (auto object = pointer->Hovered; object; object = object->Parent()) {
        for (const auto& cursor : object->GetComponents<HoverCursor>()) {
            if (cursor.Get() != this && cursor->Enabled()) hovered.push_back(cursor.Get());
        }
    }
    std::ranges::sort(hovered, [](const HoverCursor* a, const HoverCursor* b) { return DrawnBefore(*a, *b); });
    std::vector<HoverCursor*> above;
    // The list holds this from the start, so the loop ends without a test for rend.
    for (auto it = hovered.rbegin(); *it != this; ++it) {
        MouseCursor::Pop((*it)->cursorAsset);
        above.push_back(*it);
    }
    MouseCursor::Push(cursorAsset);
    // The topmost was collected first, so walking backwards pushes it last and it ends on top
    // again.
    for (auto it = above.rbegin(); it != above.rend(); ++it) MouseCursor::Push((*it)->cursorAsset);
}

void HoverCursor::OnHoverEnd(const PointerData*) {
    MouseCursor::Pop(cursorAsset);
}

}  // namespace Praxim
