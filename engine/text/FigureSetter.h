#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/text/ShapedText.h"

namespace Praxim {

/// Sets numbers as shaping sets them, at a small part of its cost: from what each of their characters measures beside
/// each other, learnt once for a font. Numbers are most of the words that a text has not met before, and each of them
/// is new. It knows digits, the marks that part them and spaces, and takes a font only where shaping gives each of
/// these characters one glyph, always the same one, unmoved, whose advance depends on the character after it alone.
class FigureSetter {
public:
    /// Sets a run of text in the font, from left to right, into empty clusters and glyphs.
    using Shaping =
        FunctionRef<void(std::string_view text, std::vector<Cluster>& clusters, std::vector<ShapedGlyph>& glyphs)>;

    /// The characters that it knows.
    static constexpr std::u32string_view Characters = U"0123456789.,: \u00A0\u202F";

    /// Whether the text holds only characters that it knows.
    static bool Knows(std::string_view text);

    /// Shapes every pair of its characters, each more than once, to learn the font.
    explicit FigureSetter(Shaping shape);

    /// Whether it learnt the font. When it did not, it sets nothing.
    bool TakesTheFont() const { return takesTheFont; }

    /// Appends the text's clusters and glyphs as `shape` would have made them, their offsets counted from the text's
    /// start and the glyphs' from the first of `glyphs`. Returns whether it could: a character that it does not know
    /// or a font that it did not take leave both as they were.
    bool Set(std::string_view text, std::vector<Cluster>& clusters, std::vector<ShapedGlyph>& glyphs) const;

private:
    static constexpr size_t Count = Characters.size();
    /// Its characters' places in `Characters`, or `Count` at the text's end and for what it does not know.
    static size_t Decode(std::string_view text, size_t& offset);

    void Learn(std::string_view text, std::span<const size_t> order, const std::vector<Cluster>& clusters,
               const std::vector<ShapedGlyph>& glyphs);

    bool takesTheFont = true;
    std::array<ShapedGlyph, Count> glyphs{};
    std::array<Cluster::Kind, Count> kinds{};
    /// Each character's advance in ems, before each character and, last, before the end.
    std::array<std::array<float, Count + 1>, Count> advances{};
    std::array<std::array<bool, Count + 1>, Count> learnt{};
    std::array<bool, Count> met{};
};

}  // namespace Praxim
