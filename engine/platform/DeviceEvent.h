#pragma once

#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/platform/Key.h"

namespace Praxim {

/// Fingers are numbered from 0, each taking the lowest free number.
inline constexpr int MousePointer = -1;

enum class MouseButton { Left, Right, Middle };

/// The mouse or a finger did something. Positions are screen pixels from the lower left corner.
struct PointerAction {
    /// `Leave`: the mouse left the window. `Cancel`: the press ended without the user releasing it.
    enum class Kind { Move, Down, Up, Leave, Cancel };

    Kind What = Kind::Move;
    Vector2 Position{};
    int Pointer = MousePointer;
    MouseButton Button = MouseButton::Left;
};

/// In notches of the wheel; positive is away from the user, or to the right.
struct WheelTurn {
    Vector2 Notches{};
};

/// A key went down, repeated while it was held, or came up.
struct KeyStroke {
    Praxim::Key Key = Praxim::Key::None;
    bool IsDown = true;
    bool IsRepeat = false;
    bool Shift = false;
    bool Control = false;
    bool Alt = false;
};

/// Finished text from the keyboard or the input method.
struct TypedText {
    std::string Text;
};

/// What the input method is still putting together; empty when it is done or has given up.
struct Composition {
    std::string Text;
    /// In characters from the start of the text.
    int Caret = 0;
};

using DeviceEvent = std::variant<PointerAction, WheelTurn, KeyStroke, TypedText, Composition>;

}  // namespace Praxim
