#pragma once

#include "framework/foundation/color/NamedColors.h"

namespace Praxim {

/// The colours of a log line's pieces, seen only while rich-text formatting is on. There is one theme, which can be
/// changed; `Log::CoreDebug::CurrentTheme` is the same.
struct LogColorTheme {
    static inline Color Component = Color::FromBytes(0, 128, 255);
    static inline Color DotSeparator{0.7941176f, 0.7941176f, 0.7941176f};
    static inline Color MethodName{0.4431373f, 0.7176471f, 0.7568628f};
    static inline Color MethodArguments = C::DodgerBlue;
    static inline Color Separator{0, 1, 0.7517242f};
    static inline Color Message{0.6539792f, 0.7941176f, 0.7593247f};
};

}  // namespace Praxim
