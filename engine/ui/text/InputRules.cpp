/*
 * Filters typed or pasted text one character at a time and inserts what passes at the caret. The
 * work is done on a decoded UTF-32 copy, since the caret comes and goes as a byte offset while the
 * limit counts UTF-16 units. Text and caret are written back only if some character was accepted.
 * A validator, where set, replaces the checks by content type, but control characters and the
 * limit are dealt with before either.
 */
#include "engine/ui/text/InputRules.h"

#include <algorithm>
#include <utility>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"

namespace Praxim {

namespace {

bool IsAsciiDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

bool IsControl(char32_t character) {
    return character < ' ' || (character >= 0x7F && character < 0xA0);
}

bool FitsNumber(std::u32string_view text, size_t caret, char32_t character, bool allowDecimals) {
    // Nothing may go before a leading minus: in "-5" with the caret at 0, both "3" and another "-"
    // are turned down.
    if (caret == 0 && text.starts_with('-')) return false;
    if (character == '-') return caret == 0;
    // Point and comma share one place, so "1.5" takes no comma either.
    if (character == '.' || character == ',') return allowDecimals && text.find_first_of(U".,") == text.npos;
    return IsAsciiDigit(character);
}

bool Fits(ContentType type, std::u32string_view text, size_t caret, char32_t character) {
    switch (type) {
        case ContentType::Integer:
        case ContentType::Decimal: return FitsNumber(text, caret, character, type == ContentType::Decimal);
        case ContentType::Alphanumeric: return Unicode::IsLetter(character) || Unicode::IsDigit(character);
        case ContentType::Email:
            return !Unicode::IsWhiteSpace(character) && (character != '@' || text.find('@') == text.npos);
        case ContentType::Pin: return IsAsciiDigit(character);
        case ContentType::Standard:
        case ContentType::Password: break;
    }
    return true;
}

}  // namespace

bool InputRules::Insert(std::string& text, size_t& caret, std::string_view typed) const {
    std::u32string characters = Unicode::Decode(text);
    size_t position = Unicode::Decode(text.substr(0, caret)).size();
    size_t length = Unicode::Utf16Length(text);
    bool accepted = false;

    // A line that is copied from elsewhere often brings its line end along.
    if (!multiLine) typed = typed.substr(0, typed.find_last_not_of("\r\n") + 1);
    for (char32_t character : Unicode::Decode(Strings::Replace(typed, "\r\n", "\n"))) {
        // Has to come before the check for control characters, which would drop a tab instead of
        // leaving a gap between words.
        if (character == '\t' || (character == '\n' && !multiLine)) character = ' ';
        if (IsControl(character) && character != '\n') continue;
        const size_t units = character > 0xFFFF ? 2 : 1;
        // Stops instead of skipping, so that no later, narrower character slips in after a gap.
        // With a limit of 5 and a length of 4, an emoji of two units ends the insertion even if an
        // "a" follows.
        if (characterLimit > 0 && std::cmp_greater(length + units, characterLimit)) break;

        if (validator) {
            if (validator->Validate(characters, position, character) == 0) continue;
            position = std::min(position, characters.size());
        } else {
            // Checks against the text as it has grown so far: "1.2.3" pasted into an empty decimal
            // field becomes "1.23".
            if (!Fits(contentType, characters, position, character)) continue;
            characters.insert(position++, 1, character);
        }
        length += units;
        accepted = true;
    }
    if (!accepted) return false;
    text = Unicode::Encode(characters);
    caret = Unicode::Encode(characters.substr(0, position)).size();
    return true;
}

}  // namespace Praxim
