#pragma once

#include <memory>

#include "engine/scene/Transform.h"
#include "framework/scene/cursor/CursorAsset.h"
#include "framework/scene/hover/PointerHoverBehaviour.h"

namespace Praxim {

/// Shows its own cursor while the pointer is over its object. Of nested objects, the one drawn on top keeps its cursor
/// on top of the stack, whichever was entered first.
class HoverCursor final : public PointerHoverBehaviour<Transform> {
public:
    static void Describe(TypeBuilder<HoverCursor>& type);

    std::shared_ptr<CursorAsset> cursorAsset;

    /// Whether `a` is drawn before `b`: siblings by their order, a descendant after its ancestor, and objects of
    /// different branches in the order of the branches.
    static bool DrawnBefore(const HoverCursor& a, const HoverCursor& b);

protected:
    void OnHoverStart(const PointerData* pointer) override;
    void OnHoverEnd(const PointerData* pointer) override;
};

}  // namespace Praxim
