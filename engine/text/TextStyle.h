#pragma once

#include <cstdint>
#include <limits>

namespace Praxim {

enum class FontWeight : uint8_t { Light, Regular, Medium, SemiBold, Bold, ExtraBold };

/// Which face of the typeface to use.
struct FontFace {
    FontWeight weight = FontWeight::Regular;
    bool italic = false;

    bool operator==(const FontFace&) const = default;
};

enum class TextCase : uint8_t { AsWritten, Upper, Lower };

/// `Start` is the side on which a paragraph's script begins.
enum class HorizontalAlignment : uint8_t { Start, Left, Center, Right, Justified };

enum class VerticalAlignment : uint8_t { Top, Middle, Bottom };

/// What becomes of text that its box cannot hold: it spills out, or ends in "…".
enum class TextOverflow : uint8_t { Spill, Ellipsis };

/// What decides a text's glyphs, whatever its size and its box.
struct TextStyle {
    FontFace face;
    TextCase textCase = TextCase::AsWritten;
    /// Whether `<b>`, `<i>`, `<color=...>` and `<br>` are obeyed rather than shown.
    bool tags = true;
    /// Added after every character and after every space, in hundredths of the font size.
    float letterSpacing = 0, wordSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

/// How shaped text is set in a box.
struct TextFormat {
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    float fontSize = 45;
    /// Above 0, text that does not fit shrinks as far as this size.
    float minFontSize = 0;
    /// From one baseline to the next, as a multiple of the font size.
    float lineSpacing = 1.25f;
    /// Above 0, the last line allowed ends in "…" when more would follow.
    int maxLines = 0;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Spill;
    HorizontalAlignment horizontal = HorizontalAlignment::Start;
    VerticalAlignment vertical = VerticalAlignment::Middle;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace Praxim
