#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "engine/text/FigureSetter.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Segmentation.h"
#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

struct hb_buffer_t;

namespace Praxim {

/// Turns text into glyphs. It remembers the words that it has shaped, since most come again.
class Shaper {
public:
    /// How words of digits, the marks between them and spaces are set: by `FigureSetter`, or shaped as all others,
    /// which only a check of the former needs.
    enum class Numbers : uint8_t { FromPairs, Shaped };

    explicit Shaper(Numbers numbers = Numbers::FromPairs);

    /// Any bytes will do: what is not UTF-8 shows as the replacement character.
    ShapedText Shape(std::string_view source, const TextStyle& style);

    /// Whether words of digits, the marks between them and spaces in this face are set by a `FigureSetter`.
    bool SetsNumbersFromPairs(FontFace face) { return numbers == Numbers::FromPairs && FiguresOf(face); }

    /// The glyph of the Material Icons font with this name, such as "arrow_back".
    std::optional<ShapedGlyph> FindIcon(std::string_view name);

private:
    struct Word {
        std::vector<Cluster> clusters;
        std::vector<ShapedGlyph> glyphs;
    };

    static void Append(ShapedText& text, const Word& word, const Cluster& common, const TextStyle& style);

    /// Valid until the next call.
    const Word& ShapeWord(std::string_view text, FontFace face, bool rightToLeft);
    /// Null when the face's font cannot set numbers without shaping them.
    const FigureSetter* FiguresOf(FontFace face);
    void ShapeRun(Word& word, std::string_view text, size_t begin, size_t end, const Font& font, bool rightToLeft);

    FontLibrary fonts;
    Numbers numbers;
    BoundaryFinder lineBreaks{BoundaryFinder::Kind::Line};
    std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer;
    /// By face, direction and text.
    Strings::Map<Word> words;
    /// Of each face of the main typeface, by weight and slant, made when the face first shows a number.
    std::array<std::unique_ptr<FigureSetter>, 12> figureSetters;
    /// The last number, which is not kept among the words.
    Word figures;
    std::string key;
    Strings::Map<ShapedGlyph> icons;
};

}  // namespace Praxim
