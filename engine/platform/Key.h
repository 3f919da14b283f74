#pragma once

#include <optional>
#include <string_view>

namespace Praxim {

/// A key, by what the keyboard's layout prints on it.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Minus, Plus, Equals, Comma, Period, Slash, Backslash, BackQuote,
    Escape, Return, KeypadEnter, Tab, Backspace, Delete, Insert,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// clang-format on

template <class T>
class TypeBuilder;
void Describe(TypeBuilder<Key>& type);

/// Its name, as `KeyFromName` takes it and as the key is described: "Space", "LeftShift".
std::string_view KeyName(Key key);

/// The key with that name, in any letter case.
std::optional<Key> KeyFromName(std::string_view name);

/// The key that shows an ASCII character, or `None`.
Key KeyFromCharacter(char character);

}  // namespace Praxim
