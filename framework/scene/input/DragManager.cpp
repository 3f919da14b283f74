/*
 * Keeps the one dragged object in the current engine's state and announces on the event bus when a
 * drag begins or ends.
 */
#include "framework/scene/input/DragManager.h"

#include "engine/scene/Engine.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/scene/cursor/MouseCursor.h"

namespace Praxim {

namespace {

struct DragState {
    std::shared_ptr<DragObject> dragObject;
};

std::shared_ptr<DragObject>& Dragged() {
    return Engine::Current().State<DragState>().dragObject;
}

}  // namespace

void DragManager::StartDrag(std::shared_ptr<DragObject> dragObject) {
    auto& dragged = Dragged();
    if (dragged) {
        Logger::Warning(
            "StartDrag called before dragoperation is finished, we only support one drag at the time for now " +
            dragged->name);
    }
    dragged = std::move(dragObject);
    EventBus::Publish<InputEvent::DragEvent::DragBegan>(dragged);
}

void DragManager::EndDrag() {
    MouseCursor::ResetCursor();
    // The slot is emptied before the event goes out, so listeners get the object from the event
    // while Current() is already null. With no drag in progress the event carries null.
    EventBus::Publish<InputEvent::DragEvent::DragEnded>(std::exchange(Dragged(), nullptr));
}

const std::shared_ptr<DragObject>& DragManager::Current() {
    return Dragged();
}

}  // namespace Praxim
