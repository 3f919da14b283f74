#pragma once

#include <string>
#include <string_view>

/// UTF-8 text as characters. Bad bytes never stop these: each bad sequence counts as one replacement character.
/// For case and order by the rules of a language, see `Culture`.
namespace Praxim::Unicode {

inline constexpr char32_t Replacement = 0xFFFD;

/// Reads the character at a byte offset and moves the offset past it. Gives 0 at the end of the text.
char32_t Next(std::string_view text, size_t& offset);

/// A surrogate or a number beyond Unicode becomes the replacement character.
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

bool IsValid(std::string_view text);
/// With the replacement character for each bad sequence.
std::string Repair(std::string_view text);

/// The bytes that the first so many characters take: the whole text when it has fewer.
size_t SizeOfFirst(std::string_view text, size_t characters);

/// The length that limits are measured in.
size_t Utf16Length(std::string_view text);

/// The longest start of the text that has at most so many UTF-16 units and cuts no character in two.
std::string_view Utf16Prefix(std::string_view text, size_t units);

bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsWhiteSpace(char32_t character);

/// Without the white space at both ends, no-break and other non-ASCII spaces included.
std::string_view Trim(std::string_view text);

/// The same for every language and for every case of the text: a key for comparing without regard to case.
std::string FoldCase(std::string_view text);

}  // namespace Praxim::Unicode
