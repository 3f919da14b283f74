/*
 * Reads and changes the resolution through the current screen, leaving it alone when mode and
 * resolution already match.
 */
#include "framework/foundation/geometry/ScreenUtil.h"

#include "engine/core/Exceptions.h"

namespace Praxim {

bool ScreenUtil::Equals(const Resolution& resolution, const Resolution& other) {
    return resolution == other;
}

void ScreenUtil::SetResolution(const Resolution& resolution, bool fullScreen) {
    Screen& screen = Screen::Current();
    // Both must match: the same resolution in the other mode still goes through.
    if (screen.IsFullScreen() == fullScreen && Equals(screen.CurrentResolution(), resolution)) return;
    screen.SetResolution(resolution.Width, resolution.Height, fullScreen);
}

Resolution ScreenUtil::MaxResolution() {
    const std::vector<Resolution> resolutions = Screen::Current().Resolutions();
    if (resolutions.empty()) throw ArgumentOutOfRangeException("The display lists no resolution");
    // Takes the last entry, so it counts on the list running from smallest to largest.
    return resolutions.back();
}

void ScreenUtil::SetResolutionToMax(bool fullscreen) {
    SetResolution(MaxResolution(), fullscreen);
}

}  // namespace Praxim
