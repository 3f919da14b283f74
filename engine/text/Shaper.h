#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Segmentation.h"
#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

struct hb_buffer_t;

namespace Praxim {

/// Turns text into glyphs. It remembers the words that it has shaped, since most come again.
class Shaper {
public:
    Shaper();

    /// Any bytes will do: what is not UTF-8 shows as the replacement character.
    ShapedText Shape(std::string_view source, const TextStyle& style);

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
    void ShapeRun(Word& word, std::string_view text, size_t begin, size_t end, const Font& font, bool rightToLeft);

    FontLibrary fonts;
    BoundaryFinder lineBreaks{BoundaryFinder::Kind::Line};
    std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer;
    /// By face, direction and text.
    Strings::Map<Word> words;
    std::string key;
    Strings::Map<ShapedGlyph> icons;
};

}  // namespace Praxim
