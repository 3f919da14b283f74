#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/events/Handlers.h"
#include "framework/scene/input/DragManager.h"
#include "framework/scene/input/TouchInput.h"

namespace Praxim {

class Collider;
class TextGraphic;

/// The crate of the scene `DragGallery` among the tests' resources. A finger that drags it starts a drag through the
/// drag manager, and the crate follows the finger over the floor; let go over the pallet (`target`), it is set down
/// there, and let go anywhere else, it goes back to where it stood before. A click of the mouse on it counts too, also
/// at the middle of the screen while the cursor is locked. The label (`report`) says what happened; at its first frame
/// it logs where on the window the crate and the pallet are, in pixels from the upper left corner.
class DragSample final : public Component, public ITouchInputHandler, public IClickHandler {
public:
    static void Describe(TypeBuilder<DragSample>& type);

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnPointerClick(const PointerData& pointer) override;

    void OnTap() override {}
    void OnTouchStart() override {}
    void OnTouchEnd() override {}
    bool OnStartDrag() override;
    void OnEndDrag() override {}

    void Dropped(InputEvent::DragEvent::DragEnded& ended);
    /// Where a point of the screen lies on the floor at the crate's height, if it does.
    std::optional<Vector3> OnTheFloor(Vector2 screen) const;
    void Report();

    Ref<Collider> target;
    Ref<TextGraphic> report;

    std::shared_ptr<DragObject> carried;
    /// Where it stood at first, and before the drag.
    Vector3 home{}, standing{};
    int drops = 0, returns = 0, clicks = 0;
};

}  // namespace Praxim
