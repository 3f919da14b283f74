/*
 * Walks UTF-8 text by character and converts it to and from UTF-32 and UTF-16 with ICU. `Next` is
 * the one decoder that the loops here share: it moves a byte offset forward and turns a bad
 * sequence into U+FFFD, so that validity, lengths, prefixes and trimming agree on where characters
 * begin.
 */
#include "engine/core/Unicode.h"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Praxim::Unicode {
namespace {

size_t Utf16Units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

}  // namespace

char32_t Next(std::string_view text, size_t& offset) {
    if (offset >= text.size()) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + offset);
    // No character is longer than this, and the cut keeps the count within an int for texts of any
    // size.
    const int available = static_cast<int>(std::min<size_t>(text.size() - offset, U8_MAX_LENGTH));
    int used = 0;
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(bytes, used, available, character);
    offset += used;
    return character;
}

void Append(std::string& text, char32_t character) {
    // The macro below checks nothing, so numbers that UTF-8 cannot carry are replaced first.
    if (character > UCHAR_MAX_VALUE || U_IS_SURROGATE(character)) character = Replacement;
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    text.append(bytes, length);
}

std::u32string Decode(std::string_view text) {
    std::u32string decoded;
    // A character takes at least one byte, so the byte count is enough room.
    decoded.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) decoded += Next(text, offset);
    return decoded;
}

std::string Encode(std::u32string_view text) {
    std::string encoded;
    for (const char32_t character : text) Append(encoded, character);
    return encoded;
}

std::u16string ToUtf16(std::string_view text) {
    const auto units = icu::UnicodeString::fromUTF8(text);
    return {units.getBuffer(), static_cast<size_t>(units.length())};
}

std::string FromUtf16(std::u16string_view text) {
    std::string encoded;
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(encoded);
}

bool IsValid(std::string_view text) {
    for (size_t start = 0, end = 0; start < text.size(); start = end) {
        // A U+FFFD that is really in the text is valid; only its spelled-out bytes tell it from
        // one that stands for a bad sequence.
        if (Next(text, end) == Replacement && text.substr(start, end - start) != "\uFFFD") return false;
    }
    return true;
}

std::string Repair(std::string_view text) {
    return IsValid(text) ? std::string(text) : Encode(Decode(text));
}

size_t SizeOfFirst(std::string_view text, size_t characters) {
    size_t offset = 0;
    for (; characters > 0 && offset < text.size(); --characters) Next(text, offset);
    return offset;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t offset = 0; offset < text.size();) units += Utf16Units(Next(text, offset));
    return units;
}

std::string_view Utf16Prefix(std::string_view text, size_t units) {
    for (size_t start = 0, end = 0, used = 0; start < text.size(); start = end) {
        used += Utf16Units(Next(text, end));
        // With 2 units allowed, "a" and then a character above U+FFFF count 1 and then 3, so only
        // "a" is returned.
        if (used > units) return text.substr(0, start);
    }
    return text;
}

bool IsLetter(char32_t character) {
    return u_isalpha(character);
}

bool IsDigit(char32_t character) {
    return u_isdigit(character);
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(character);
}

std::string_view Trim(std::string_view text) {
    // These start crossed over, so a text of nothing but white space leaves `first` above `last`
    // and gives an empty view.
    size_t first = text.size(), last = 0;
    for (size_t start = 0, end = 0; start < text.size(); start = end) {
        if (IsWhiteSpace(Next(text, end))) continue;
        first = std::min(first, start);
        last = end;
    }
    return first < last ? text.substr(first, last - first) : std::string_view();
}

std::string FoldCase(std::string_view text) {
    std::string folded;
    // Folding can change the length: "ß" becomes "ss".
    return icu::UnicodeString::fromUTF8(text).foldCase().toUTF8String(folded);
}

}  // namespace Praxim::Unicode
