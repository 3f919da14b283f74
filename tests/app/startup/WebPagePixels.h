#pragma once

#include "engine/render/Bitmap.h"

namespace Praxim {

/// Whether a page of the local server, as a web view drew it, shows its one button whole: down the button's left
/// half, below the middle of the screen, a run of its blue at least as high as the button, with something else below
/// it. A button cut by the foot of the screen runs out at the last row; one out of view is not there at all.
inline bool ShowsWholeButton(const Bitmap& pixels, int buttonHeight) {
    constexpr Color32 Primary{0x24, 0x47, 0xC6};
    int run = 0;
    for (int y = pixels.Height() / 2; y < pixels.Height(); ++y) {
        if (pixels.Pixel(pixels.Width() / 4, y) == Primary) {
            ++run;
        } else {
            if (run >= buttonHeight) return true;
            run = 0;
        }
    }
    return false;
}

}  // namespace Praxim
