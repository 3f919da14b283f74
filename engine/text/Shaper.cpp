/*
 * Shapes styled text into clusters and glyphs with HarfBuzz. `Shape` strips the tags, resolves
 * directions and cuts the text wherever a line may break or the style or direction changes.
 * `ShapeWord` serves each piece from the figure setter or the kept words, or splits it into runs
 * of one font for `ShapeRun`; `Append` then moves the result to its place in the whole. The
 * buffer, the key and the last number are shared between calls, so a `Shaper` serves one call at a
 * time.
 */
#include "engine/text/Shaper.h"

#include <algorithm>
#include <cmath>

#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/core/Unicode.h"
#include "engine/text/StyledText.h"

namespace Praxim {

namespace {

constexpr size_t MostWordsKept = 8192;
/// Longer words are shaped in pieces, since shaping a pile of accents takes quadratic time.
constexpr size_t LongestWord = 256;
constexpr float TabWidth = 1;

/// The typeface's contextual forms would turn a typed "->" into an arrow and "3x9" into a product.
constexpr hb_feature_t NoContextualForms{HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};

Cluster::Kind KindOf(char32_t character) {
    constexpr std::u32string_view LineEnds = U"\n\r\v\f\u0085\u2028\u2029";
    // Line ends are tested first, as ICU counts several of them as white space too. No-break
    // spaces are not white space to it and become ink.
    if (LineEnds.find(character) != LineEnds.npos) return Cluster::Kind::LineEnd;
    return u_isWhitespace(character) ? Cluster::Kind::Space : Cluster::Kind::Ink;
}

bool HasNoGlyph(char32_t character) {
    return u_charType(character) == U_CONTROL_CHAR || KindOf(character) == Cluster::Kind::LineEnd;
}

/// Accents, joiners and variation selectors need the font of the character that they follow.
bool ClingsToPrevious(char32_t character) {
    return U_GET_GC_MASK(character) & (U_GC_M_MASK | U_GC_CF_MASK);
}

/// Where the piece that starts at `begin` has to end for it to be shaped as one.
size_t PieceEnd(std::string_view text, size_t begin, size_t limit, const std::vector<TextDirection>& directions) {
    if (limit - begin > LongestWord) {
        // Steps back to the start of a character: from a beginning at 0, one in bytes 255 to 257
        // moves the limit from 256 to 255.
        limit = begin + LongestWord;
        while (U8_IS_TRAIL(text[limit])) --limit;
    }
    if (directions.empty()) return limit;
    size_t end = begin;
    while (end < limit && directions[end] == directions[begin]) ++end;
    return end;
}

float InEms(float hundredths) {
    // 50 becomes 0.5. A value that is not finite counts as none, which keeps NaN out of the
    // advances.
    return std::isfinite(hundredths) ? hundredths / 100 : 0;
}

}  // namespace

Shaper::Shaper(Numbers numbers) : numbers(numbers), buffer(hb_buffer_create(), &hb_buffer_destroy) {}

ShapedText Shaper::Shape(std::string_view source, const TextStyle& style) {
    ShapedText shaped;
    // The reference holds until the next `ShapeWord`, so what is needed is copied first. Its font
    // gives the ascent and descent, which even empty text then has.
    const Word& ellipsis = ShapeWord("…", style.face, false);
    shaped.ellipsis = ellipsis.glyphs.at(0);
    shaped.ellipsisAdvance = ellipsis.clusters.at(0).advance;
    shaped.ascent = shaped.ellipsis.font->Ascent();
    shaped.descent = shaped.ellipsis.font->Descent();

    const StyledText styled = StyledText::Parse(source, style);
    const std::string_view text = styled.text;
    const auto directions = ResolveDirections(text);
    shaped.clusters.reserve(text.size());
    shaped.glyphs.reserve(text.size());
    lineBreaks.SetText(text);

    size_t offset = 0, nextBreak = 0;
    for (const auto& span : styled.spans) {
        if (span.color) shaped.colors.push_back(*span.color);
        while (offset < span.end) {
            const TextDirection direction = directions.empty() ? TextDirection{} : directions[offset];
            const Cluster common{.begin = static_cast<uint32_t>(offset),
                                 .color = span.color ? static_cast<uint32_t>(shaped.colors.size()) : 0,
                                 .level = direction.level,
                                 .inRightToLeftParagraph = direction.inRightToLeftParagraph,
                                 .canStartLine = offset == nextBreak};
            // No piece runs past `nextBreak`, so `offset` meets it exactly. With "abcd e" and a
            // span ending at 2, the pieces are 0 to 2, 2 to 5 and 5 to 6, and the middle one
            // cannot start a line.
            if (common.canStartLine) nextBreak = lineBreaks.After(offset);
            const size_t end = PieceEnd(text, offset, std::min(nextBreak, span.end), directions);
            Append(shaped, ShapeWord(text.substr(offset, end - offset), span.face, common.IsRightToLeft()), common,
                   style);
            offset = end;
        }
    }
    return shaped;
}

void Shaper::Append(ShapedText& text, const Word& word, const Cluster& common, const TextStyle& style) {
    // Letters that run from right to left are mostly joined, and would come apart.
    const float letterSpacing = common.IsRightToLeft() ? 0 : InEms(style.letterSpacing);
    // A word counts from its own start: when it stands at byte 4, its cluster 1 to 2 becomes 5 to
    // 6.
    for (const Cluster& own : word.clusters) {
        Cluster& cluster = text.clusters.emplace_back(common);
        cluster.begin = common.begin + own.begin;
        cluster.end = common.begin + own.end;
        // Relies on the word's glyphs being added after the loop.
        cluster.firstGlyph = text.glyphs.size() + own.firstGlyph;
        cluster.glyphCount = own.glyphCount;
        cluster.kind = own.kind;
        cluster.canStartLine = common.canStartLine && own.begin == 0;
        // Line ends and other clusters without width get no spacing, and negative spacing stops at
        // zero width.
        if (own.advance > 0) {
            const float wordSpacing = own.kind == Cluster::Kind::Space ? InEms(style.wordSpacing) : 0;
            cluster.advance = std::max(0.0f, own.advance + letterSpacing + wordSpacing);
        }
    }
    text.glyphs.insert(text.glyphs.end(), word.glyphs.begin(), word.glyphs.end());
}

const Shaper::Word& Shaper::ShapeWord(std::string_view text, FontFace face, bool rightToLeft) {
    // Numbers go to the setter and bypass the kept words; if it declines, they are shaped like
    // other text.
    if (numbers == Numbers::FromPairs && !rightToLeft && !text.empty() && FigureSetter::Knows(text)) {
        figures.clusters.clear();
        figures.glyphs.clear();
        if (const FigureSetter* setter = FiguresOf(face);
            setter && setter->Set(text, figures.clusters, figures.glyphs)) {
            return figures;
        }
    }
    // One byte of face and direction leads the key, so equal text in another face stays apart:
    // weight 3, italic, left to right gives 12 + 2 + 0 = 14.
    key.assign(1, static_cast<char>(static_cast<int>(face.weight) << 2 | face.italic << 1 | rightToLeft)).append(text);
    if (const auto known = words.find(key); known != words.end()) return known->second;

    Word word;
    word.clusters.reserve(text.size());
    word.glyphs.reserve(text.size());
    const Font& main = fonts.Main(face);
    const Font* runFont = nullptr;
    size_t runBegin = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t begin = offset;
        const char32_t character = Unicode::Next(text, offset);
        // Stays in the run even if the run's font lacks it; a change of font would part an accent
        // from its letter.
        if (runFont && ClingsToPrevious(character)) continue;

        const Font* font = HasNoGlyph(character)      ? nullptr
                           : main.HasGlyph(character) ? &main
                                                      : &fonts.For(character, face);
        // A character without a glyph has a null font, which also closes the run before the
        // character is added as a cluster of its own.
        if (font != runFont) {
            if (runFont) ShapeRun(word, text, runBegin, begin, *runFont, rightToLeft);
            runFont = font;
            runBegin = begin;
        }
        if (font) continue;
        // `offset` already stands after the carriage return, so this takes in the line feed and
        // the pair ends one line.
        if (text.substr(begin).starts_with("\r\n")) ++offset;
        word.clusters.push_back({.begin = static_cast<uint32_t>(begin),
                                 .end = static_cast<uint32_t>(offset),
                                 .advance = character == '\t' ? TabWidth : 0,
                                 .kind = KindOf(character)});
    }
    if (runFont) ShapeRun(word, text, runBegin, text.size(), *runFont, rightToLeft);

    // Emptied before the new word goes in, so the returned reference stays valid.
    if (words.size() >= MostWordsKept) words.clear();
    return words.emplace(key, std::move(word)).first->second;
}

const FigureSetter* Shaper::FiguresOf(FontFace face) {
    const size_t slot = static_cast<size_t>(face.weight) * 2 + (face.italic ? 1 : 0);
    if (slot >= figureSetters.size()) return nullptr;
    if (!figureSetters[slot]) {
        const Font& font = fonts.Main(face);
        figureSetters[slot] = std::make_unique<FigureSetter>(
            [&](std::string_view text, std::vector<Cluster>& clusters, std::vector<ShapedGlyph>& glyphs) {
                Word word;
                ShapeRun(word, text, 0, text.size(), font, false);
                clusters = std::move(word.clusters);
                glyphs = std::move(word.glyphs);
            });
    }
    // A setter that refuses the font stays in its slot, so it is not made again for each number.
    return figureSetters[slot]->TakesTheFont() ? figureSetters[slot].get() : nullptr;
}

void Shaper::ShapeRun(Word& word, std::string_view text, size_t begin, size_t end, const Font& font, bool rightToLeft) {
    hb_buffer_clear_contents(buffer.get());
    // The whole text is passed with the run's range, which lets HarfBuzz see the neighbouring
    // letters and makes its cluster values byte offsets in `text`.
    hb_buffer_add_utf8(buffer.get(), text.data(), text.size(), begin, end - begin);
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in script and language; the direction set above stands.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font.Shaping(), buffer.get(), &NoContextualForms, 1);
    // HarfBuzz returns right-to-left glyphs from left to right. Reading order is needed below,
    // where a cluster ends at the beginning of the next.
    if (rightToLeft) hb_buffer_reverse_clusters(buffer.get());

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    for (unsigned i = 0; i < count;) {
        size_t offset = infos[i].cluster;
        Cluster cluster{.begin = infos[i].cluster,
                        .firstGlyph = static_cast<uint32_t>(word.glyphs.size()),
                        .kind = KindOf(Unicode::Next(text, offset))};
        // Gathers the glyphs that share a cluster value. An "fi" ligature is one glyph at 0 with
        // the next cluster at 2, so it covers bytes 0 to 2.
        for (; i < count && infos[i].cluster == cluster.begin; ++i, ++cluster.glyphCount) {
            const Vector2 nudge = Vector2(positions[i].x_offset, positions[i].y_offset) * font.EmsPerUnit();
            word.glyphs.push_back({&font, infos[i].codepoint, Vector2(cluster.advance, 0) + nudge});
            cluster.advance += positions[i].x_advance * font.EmsPerUnit();
        }
        cluster.end = i < count ? infos[i].cluster : end;
        word.clusters.push_back(cluster);
    }
}

std::optional<ShapedGlyph> Shaper::FindIcon(std::string_view name) {
    if (const auto known = icons.find(name); known != icons.end()) return known->second;

    // The font has a ligature for each name; anything else stays separate letters.
    Word word;
    ShapeRun(word, name, 0, name.size(), fonts.Icons(), false);
    // A single letter is no ligature, and glyph 0 is the missing one. Failures are not kept.
    if (name.size() < 2 || word.glyphs.size() != 1 || word.glyphs.front().id == 0) return std::nullopt;
    return icons.emplace(name, word.glyphs.front()).first->second;
}

}  // namespace Praxim
