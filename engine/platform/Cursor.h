#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class Texture;
class Window;

/// The system's mouse cursor: shown or hidden, free or locked, with the system's own picture or one of the program's.
/// Until a window is connected, and so in tests, it only remembers what it was told.
class SystemCursor {
public:
    static SystemCursor& Current();

    bool IsVisible() const { return visible; }
    void SetVisible(bool value);

    /// A locked cursor stays in the middle of the window and is hidden: the mouse then only turns things, and
    /// whatever points, such as the event system's pointer, takes the middle of the screen for the cursor's place.
    bool IsLocked() const { return locked; }
    void SetLocked(bool value);

    /// The picture and, in its pixels from the top left corner, the point of it that points. None brings back the
    /// system's own cursor.
    void SetImage(std::shared_ptr<const Texture> image, glm::ivec2 hotSpot = {});
    const std::shared_ptr<const Texture>& Image() const { return image; }
    glm::ivec2 HotSpot() const { return hotSpot; }

    void Connect(Window& window);

private:
    void Apply() const;

    Ref<Window> window;
    bool visible = true;
    bool locked = false;
    std::shared_ptr<const Texture> image;
    glm::ivec2 hotSpot{};
};

}  // namespace Praxim
