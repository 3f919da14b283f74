/*
 * Stores each cursor setting first and then forwards it to the window, if connected, so that
 * Connect can replay them. A locked cursor is hidden without touching `visible`, which therefore
 * applies again after unlocking.
 */
#include "engine/platform/Cursor.h"

#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"

namespace Praxim {

SystemCursor& SystemCursor::Current() {
    return Engine::Current().State<SystemCursor>();
}

void SystemCursor::SetVisible(bool value) {
    visible = value;
    if (window) window->SetCursorVisible(visible && !locked);
}

void SystemCursor::SetLocked(bool value) {
    locked = value;
    if (!window) return;
    window->SetCursorLocked(locked);
    window->SetCursorVisible(visible && !locked);
}

void SystemCursor::SetImage(std::shared_ptr<const Texture> value, glm::ivec2 point) {
    image = std::move(value);
    // Keeps the point inside the picture: for 32 by 32 pixels, (40, 5) becomes (31, 5).
    hotSpot = image ? glm::clamp(point, glm::ivec2(0), glm::ivec2(image->Width(), image->Height()) - 1) : glm::ivec2();
    if (window) window->SetCursorImage(image ? &image->Pixels() : nullptr, hotSpot);
}

void SystemCursor::Connect(Window& connected) {
    window = connected;
    // This passes on the visibility too.
    SetLocked(locked);
    SetImage(image, hotSpot);
}

}  // namespace Praxim
