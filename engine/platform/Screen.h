#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace Praxim {

class Window;

struct Resolution {
    int Width = 0;
    int Height = 0;
    /// Frames a second; 0 where it is not known.
    int RefreshRate = 0;

    bool operator==(const Resolution&) const = default;
};

/// The display that the program shows on, in pixels. Until a window is connected, and so in tests, it is a screen of
/// the window's first size that does at once whatever it is asked.
class Screen {
public:
    static Screen& Current();

    /// The size that the program draws at.
    Resolution CurrentResolution() const;
    /// What the display can show, the smallest first.
    std::vector<Resolution> Resolutions() const;

    bool IsFullScreen() const;
    void SetFullScreen(bool value);
    /// In full screen the display changes to the nearest of its modes; in a window, the window takes that size.
    void SetResolution(int width, int height, bool fullScreen);

    void Connect(Window& window);

private:
    Ref<Window> window;
    Resolution own{540, 960};
    bool ownFullScreen = false;
};

}  // namespace Praxim
