/*
 * Answers what the screen's size and mode are, and changes them, through the window once one is
 * connected and through its own stored values until then.
 */
#include "engine/platform/Screen.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"

namespace Praxim {

Screen& Screen::Current() {
    return Engine::Current().State<Screen>();
}

Resolution Screen::CurrentResolution() const {
    if (!window) return own;
    const glm::ivec2 size = window->PixelSize();
    return {size.x, size.y, window->RefreshRate()};
}

std::vector<Resolution> Screen::Resolutions() const {
    return window ? window->DisplayModes() : std::vector{own};
}

bool Screen::IsFullScreen() const {
    return window ? window->IsFullScreen() : ownFullScreen;
}

void Screen::SetFullScreen(bool value) {
    const Resolution current = CurrentResolution();
    // Goes by way of `SetResolution` with the present size, so the mode changes while the size
    // asked for stays the same.
    SetResolution(current.Width, current.Height, value);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Checked before either branch, so a refused size changes nothing.
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeException(fmt::format("A screen cannot be {} by {} pixels.", width, height));
    }
    if (window) {
        window->SetResolution({width, height}, fullScreen);
    } else {
        // The caller gives no refresh rate, so the old one is kept.
        own = {width, height, own.RefreshRate};
        ownFullScreen = fullScreen;
    }
}

void Screen::Connect(Window& connected) {
    window = connected;
}

}  // namespace Praxim
