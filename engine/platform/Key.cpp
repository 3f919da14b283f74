/*
 * Turns keys into names and back, and characters into keys, by position alone. `Names` follows the
 * order of `Key`, so an index into it is the key's value. The letters, the digits and the keys
 * from `Space` on must each stay unbroken and in order in the enumeration, since `After` counts
 * from the first of each run.
 */
#include "engine/platform/Key.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

// clang-format off
constexpr std::string_view Names[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Minus", "Plus", "Equals", "Comma", "Period", "Slash", "Backslash", "BackQuote",
    "Escape", "Return", "KeypadEnter", "Tab", "Backspace", "Delete", "Insert",
    "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};
// clang-format on
static_assert(std::size(Names) == static_cast<size_t>(Key::RightAlt) + 1);

/// What the keys from `Space` on show.
constexpr std::string_view Punctuation = " -+=,./\\`";

// Does not check the range: the caller keeps `steps` within the keys.
Key After(Key first, size_t steps) {
    return static_cast<Key>(static_cast<size_t>(first) + steps);
}

}  // namespace

void Describe(TypeBuilder<Key>& type) {
    for (size_t i = 0; i < std::size(Names); ++i) type.Enumerator(Names[i], After(Key::None, i));
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // A value outside the enumeration, even a negative one, which becomes a huge index, is named
    // "None".
    return index < std::size(Names) ? Names[index] : Names[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    const auto* found =
        std::ranges::find_if(Names, [name](auto known) { return Strings::EqualsIgnoringAsciiCase(known, name); });
    // An unknown name gives nothing, while "none" gives `Key::None`.
    if (found == std::end(Names)) return std::nullopt;
    return After(Key::None, found - Names);
}

Key KeyFromCharacter(char character) {
    if (character >= 'a' && character <= 'z') return After(Key::A, character - 'a');
    if (character >= 'A' && character <= 'Z') return After(Key::A, character - 'A');
    if (character >= '0' && character <= '9') return After(Key::Digit0, character - '0');
    // A comma is at index 4, and four steps after `Space` comes `Comma`.
    const size_t index = Punctuation.find(character);
    return index == std::string_view::npos ? Key::None : After(Key::Space, index);
}

}  // namespace Praxim
