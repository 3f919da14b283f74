/*
 * Strips tags from a text and records which face and colour each stretch takes. The parser walks
 * from one opening bracket to the next; a known tag changes the bold, italic, colour or line
 * state, and the text ahead of it is appended in the style from before the tag. An unknown tag
 * stays in the text as it is. A span records where it ends and begins where the one before ended.
 */
#include "engine/text/StyledText.h"

#include <algorithm>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"

namespace Praxim {

namespace {

// Counts both brackets, and keeps the search for the closing one short after a stray opening one.
constexpr size_t LongestTag = 32;

class TagParser {
public:
    explicit TagParser(const TextStyle& style) : style(style) {}

    StyledText Parse(std::string_view source) && {
        size_t open = style.tags ? source.find('<') : source.npos;
        while (open != source.npos) {
            const size_t length = source.substr(open, LongestTag).find('>');
            // Taken before `Obey` changes the state, as the text ahead of the tag keeps the old
            // style.
            const auto before = Current();
            if (length != source.npos && Obey(Strings::ToLowerAscii(source.substr(open + 1, length - 1)))) {
                Append(source.substr(0, open), before);
                if (std::exchange(lineEnded, false)) Append("\n", before);
                source.remove_prefix(open + length + 1);
                open = source.find('<');
            } else {
                open = source.find('<', open + 1);
            }
        }
        Append(source, Current());
        return std::move(result);
    }

private:
    /// Returns whether it is a known tag.
    bool Obey(std::string_view tag) {
        if (tag == "b" || tag == "/b") {
            // Counts nested tags. A closing tag too many is ignored, so the next opening one still
            // turns bold on.
            bold = std::max(0, bold + (tag == "b" ? 1 : -1));
        } else if (tag == "i" || tag == "/i") {
            italic = std::max(0, italic + (tag == "i" ? 1 : -1));
        } else if (tag == "br" || tag == "br/" || tag == "br /") {
            lineEnded = true;
        } else if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
        } else if (constexpr std::string_view prefix = "color="; tag.starts_with(prefix)) {
            const auto value = Strings::Words(tag.substr(prefix.size()), "\"' ");
            const auto color = value.size() == 1 ? Color::FromHtml(value.front()) : std::nullopt;
            // Nothing has changed yet, so a bad colour leaves the tag in the text.
            if (!color) return false;
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

    StyledText::Span Current() const {
        StyledText::Span span{.face = style.face};
        // A face heavier than bold is not made lighter.
        if (bold > 0) span.face.weight = std::max(span.face.weight, FontWeight::Bold);
        if (italic > 0) span.face.italic = true;
        if (!colors.empty()) span.color = colors.back();
        return span;
    }

    void Append(std::string_view piece, StyledText::Span span) {
        if (piece.empty()) return;
        std::string shown = Unicode::Repair(piece);
        if (style.textCase == TextCase::Upper) shown = Culture::Current().ToUpper(shown);
        if (style.textCase == TextCase::Lower) shown = Culture::Current().ToLower(shown);
        result.text = result.text.empty() ? std::move(shown) : std::move(result.text) + shown;
        // Measured after the change of case, which can alter the length: a dotless "ı" takes two
        // bytes, "I" one.
        span.end = result.text.size();
        result.spans.push_back(span);
    }

    const TextStyle& style;
    StyledText result;
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    bool lineEnded = false;
};

}  // namespace

StyledText StyledText::Parse(std::string_view source, const TextStyle& style) {
    return TagParser(style).Parse(source);
}

}  // namespace Praxim
