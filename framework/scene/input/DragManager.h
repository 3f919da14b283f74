#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class Sprite;

/// What is being dragged through a 3D scene: its kind, its name, the cursor it shows, and where it was let go.
struct DragObject {
    std::string type;
    std::string name;
    std::shared_ptr<Sprite> cursor;
    Vector3 screenPosition{};
};

struct InputEvent : EventBus::EventMessage {
    /// A drag through the scene began or ended.
    struct DragEvent : EventBus::EventMessage {
        explicit DragEvent(std::shared_ptr<Praxim::DragObject> dragObject) : DragObject(std::move(dragObject)) {}
        /// Null when a drag ended that never began.
        std::shared_ptr<Praxim::DragObject> DragObject;

        struct DragBegan;
        struct DragEnded;
    };
};

struct InputEvent::DragEvent::DragBegan final : InputEvent::DragEvent {
    using DragEvent::DragEvent;
};

struct InputEvent::DragEvent::DragEnded final : InputEvent::DragEvent {
    using DragEvent::DragEvent;
};

/// The one drag through the scene at a time.
namespace DragManager {

/// Replaces a drag in progress, with a warning.
void StartDrag(std::shared_ptr<DragObject> dragObject);
/// Also empties the cursor stack.
void EndDrag();
/// The drag in progress, or null.
const std::shared_ptr<DragObject>& Current();

}  // namespace DragManager

}  // namespace Praxim
