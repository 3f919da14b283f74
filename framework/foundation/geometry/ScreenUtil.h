#pragma once

#include "engine/platform/Screen.h"

/// The display's resolution.
namespace Praxim::ScreenUtil {

/// Width, height and refresh rate alike.
bool Equals(const Resolution& resolution, const Resolution& other);
/// Asks the display only when something would change.
void SetResolution(const Resolution& resolution, bool fullScreen);
/// The largest that the display can show. Throws `ArgumentOutOfRangeException` when it lists none.
Resolution MaxResolution();
void SetResolutionToMax(bool fullscreen);

}  // namespace Praxim::ScreenUtil
