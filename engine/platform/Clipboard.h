#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Praxim {

class Window;

/// The system's clipboard once a window is connected; until then, and so in tests, one that only this run sees.
class Clipboard {
public:
    static Clipboard& Current();

    std::string Text() const;
    void SetText(std::string text);

    void Connect(Window& window);

private:
    Ref<Window> window;
    std::string ownText;
};

}  // namespace Praxim
