/*
 * Reads from the connected window if there is one, otherwise from `ownText`. SetText updates both,
 * and Connect does not pass earlier text on to the window.
 */
#include "engine/platform/Clipboard.h"

#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"

namespace Praxim {

Clipboard& Clipboard::Current() {
    return Engine::Current().State<Clipboard>();
}

std::string Clipboard::Text() const {
    return window ? window->ClipboardText() : ownText;
}

void Clipboard::SetText(std::string text) {
    if (window) window->SetClipboardText(text);
    ownText = std::move(text);
}

void Clipboard::Connect(Window& connected) {
    window = connected;
}

}  // namespace Praxim
