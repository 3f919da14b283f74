/*
 * Answers where text may be divided and which way it runs, mostly through ICU. A `BoundaryFinder`
 * takes its text in `SetText`, which chooses between a plain scan and the ICU iterator; `After`
 * and `Before` follow that choice. `ResolveDirections` and `VisualOrder` keep no state: the first
 * gives levels per byte, the second orders items by such levels.
 */
#include "engine/text/Segmentation.h"

#include <algorithm>
#include <string>

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Unicode.h"

namespace Praxim {

namespace {

// ICU calls do nothing once the status holds a failure, so one check can follow several calls.
void Check(UErrorCode status) {
    if (U_FAILURE(status)) throw InvalidOperationException(std::string("Cannot divide text: ") + u_errorName(status));
}

UBreakIterator* OpenIterator(BoundaryFinder::Kind kind) {
    using enum BoundaryFinder::Kind;
    UErrorCode status = U_ZERO_ERROR;
    // Opened without text; `SetText` supplies it.
    auto* iterator = ubrk_open(kind == Line   ? UBRK_LINE
                               : kind == Word ? UBRK_WORD
                                              : UBRK_CHARACTER,
                               "", nullptr, 0, &status);
    Check(status);
    return iterator;
}

bool HasRightToLeft(std::string_view text) {
    constexpr char32_t FirstRightToLeftBlock = 0x590;
    // Arabic numbers count as well, since they get a raised level even with no right-to-left
    // letter near.
    constexpr uint32_t Directions = U_MASK(U_RIGHT_TO_LEFT) | U_MASK(U_RIGHT_TO_LEFT_ARABIC) |
                                    U_MASK(U_RIGHT_TO_LEFT_EMBEDDING) | U_MASK(U_RIGHT_TO_LEFT_OVERRIDE) |
                                    U_MASK(U_RIGHT_TO_LEFT_ISOLATE) | U_MASK(U_ARABIC_NUMBER);
    for (size_t offset = 0; offset < text.size();) {
        // Most text is ASCII, which runs from left to right.
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const char32_t character = Unicode::Next(text, offset);
        if (character >= FirstRightToLeftBlock && (U_MASK(u_charDirection(character)) & Directions)) return true;
    }
    return false;
}

/// Text in which a line may break only where a letter or a digit follows spaces: between letters, digits, commas and
/// full stops no line breaks, and before a comma or a full stop none does even after a space.
bool IsPlain(std::string_view text) {
    char last = 0;
    for (const char character : text) {
        const bool mark = character == ',' || character == '.';
        const bool alphanumeric = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                                  (character >= '0' && character <= '9');
        if (!(alphanumeric || mark || character == ' ')) return false;
        if (mark && last == ' ') return false;
        last = character;
    }
    return true;
}

}  // namespace

BoundaryFinder::BoundaryFinder(Kind kind, PlainLines plainLines)
    : iterator(OpenIterator(kind), &ubrk_close), scans(kind == Kind::Line && plainLines == PlainLines::Scanned) {}

void BoundaryFinder::SetText(std::string_view text) {
    size = text.size();
    // Otherwise `After` and `Before` would go on scanning the previous text.
    plain.reset();
    if (scans && IsPlain(text)) {
        plain = text;
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUTextPointer view(utext_openUTF8(nullptr, text.data(), text.size(), &status));
    // The iterator keeps a shallow clone, so the view may close on return while the bytes must
    // stay.
    ubrk_setUText(iterator.get(), view.getAlias(), &status);
    Check(status);
}

size_t BoundaryFinder::After(size_t offset) {
    if (plain) {
        // In "one, two  six", with two spaces before the last word, the answers from 0 on are 5,
        // 10 and 13, the end.
        for (size_t next = offset + 1; next < size; ++next) {
            if (StartsPlainLine(next)) return next;
        }
        return size;
    }
    const int32_t found = ubrk_following(iterator.get(), offset);
    return found == UBRK_DONE ? size : found;
}

size_t BoundaryFinder::Before(size_t offset) {
    if (plain) {
        // The ICU iterator gives the same answer for an offset past the end.
        if (offset > size) return size;
        // At 0 nothing is subtracted, as the unsigned offset would wrap round.
        for (size_t previous = offset - (offset > 0); previous > 0; --previous) {
            if (StartsPlainLine(previous)) return previous;
        }
        return 0;
    }
    const int32_t found = ubrk_preceding(iterator.get(), offset);
    return found == UBRK_DONE ? 0 : found;
}

std::vector<TextDirection> ResolveDirections(std::string_view text) {
    if (!HasRightToLeft(text)) return {};

    // ICU resolves directions on UTF-16, and `bidi` refers to this string instead of copying it,
    // so it must outlive the calls below.
    const auto wide = icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi.getAlias(), wide.getBuffer(), wide.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* levels = ubidi_getLevels(bidi.getAlias(), &status);
    Check(status);

    std::vector<TextDirection> directions;
    directions.reserve(text.size());
    int32_t unit = 0, paragraph = 0, paragraphEnd = 0;
    UBiDiLevel paragraphLevel = 0;
    for (size_t offset = 0; offset < text.size();) {
        // `unit` counts UTF-16 units while `offset` counts bytes; a paragraph's end is in units.
        if (unit >= paragraphEnd) {
            ubidi_getParagraphByIndex(bidi.getAlias(), paragraph++, nullptr, &paragraphEnd, &paragraphLevel, &status);
        }
        const char32_t character = Unicode::Next(text, offset);
        // `offset` is already past the character, so each of its bytes gets the direction: two for
        // a Hebrew letter, four for an emoji, which takes two units.
        directions.resize(offset, {levels[unit], paragraphLevel % 2 != 0});
        unit += U16_LENGTH(character);
    }
    return directions;
}

std::vector<int32_t> VisualOrder(const std::vector<uint8_t>& levels) {
    std::vector<int32_t> order(levels.size());
    // Levels 0, 1, 1, 0 give the order 0, 2, 1, 3.
    ubidi_reorderVisual(levels.data(), levels.size(), order.data());
    return order;
}

}  // namespace Praxim
