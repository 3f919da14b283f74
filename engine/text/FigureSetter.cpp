/*
 * Learns from a font's shaping how wide each known character is before each other one, then sets
 * numbers from those tables without shaping. The constructor shapes test texts and `Learn` fills
 * the tables or, at the first surprise, clears `takesTheFont` for good. `Set` reads only what was
 * learnt, and `Decode` gives both sides the same places for the characters.
 */
#include "engine/text/FigureSetter.h"

#include <algorithm>
#include <string>

#include "engine/core/Unicode.h"

namespace Praxim {

namespace {

/// The place of each ASCII character among those that the setter knows.
constexpr auto AsciiPlaces = [] {
    std::array<uint8_t, 0x80> places{};
    // The size stands for an unknown character: "7" maps to 7, "." to 10 and "a" to 16. The two
    // characters beyond ASCII are left to the search in `Decode`.
    places.fill(FigureSetter::Characters.size());
    for (size_t place = 0; place < FigureSetter::Characters.size(); ++place) {
        if (FigureSetter::Characters[place] < 0x80) places[FigureSetter::Characters[place]] = place;
    }
    return places;
}();

}  // namespace

size_t FigureSetter::Decode(std::string_view text, size_t& offset) {
    if (offset >= text.size()) return Count;
    if (const auto byte = static_cast<unsigned char>(text[offset]); byte < 0x80) {
        ++offset;
        return AsciiPlaces[byte];
    }
    // `find` gives `npos` for a stranger, which `min` turns into `Count`.
    return std::min(Characters.find(Unicode::Next(text, offset)), Count);
}

bool FigureSetter::Knows(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        if (Decode(text, offset) == Count) return false;
    }
    return true;
}

FigureSetter::FigureSetter(Shaping shape) {
    // Each character stands before and after every other, so that each pair is met twice, in different company.
    std::vector<Cluster> clusters;
    std::vector<ShapedGlyph> shaped;
    std::vector<size_t> order;
    std::string text;
    for (size_t first = 0; first < Count && takesTheFont; ++first) {
        order.clear();
        text.clear();
        // The extra round ends the text with `first`, which teaches its advance before the end.
        // For "1" the text begins "101112" and has 33 characters.
        for (size_t other = 0; other <= Count; ++other) {
            order.push_back(first);
            if (other < Count) order.push_back(other);
        }
        for (const size_t place : order) Unicode::Append(text, Characters[place]);
        clusters.clear();
        shaped.clear();
        shape(text, clusters, shaped);
        Learn(text, order, clusters, shaped);
    }
    for (size_t place = 0; place < Count; ++place) {
        // The font is taken only if every character was met before every other and before the end.
        takesTheFont &= std::ranges::all_of(learnt[place], [](bool known) { return known; });
    }
}

void FigureSetter::Learn(std::string_view text, std::span<const size_t> order, const std::vector<Cluster>& clusters,
                         const std::vector<ShapedGlyph>& shaped) {
    // A ligature or a character split into several glyphs makes the counts differ.
    if (clusters.size() != order.size() || shaped.size() != order.size()) {
        takesTheFont = false;
        return;
    }
    for (size_t i = 0, offset = 0; i < order.size() && takesTheFont; ++i) {
        const size_t place = order[i], begin = offset;
        Decode(text, offset);
        const Cluster& cluster = clusters[i];
        const ShapedGlyph& glyph = shaped[i];
        const size_t next = i + 1 < order.size() ? order[i + 1] : Count;
        // The cluster must cover exactly this character's bytes and hold one unmoved glyph. Glyph
        // 0 is the font's mark for a missing character.
        const bool alone = cluster.begin == begin && cluster.end == offset && cluster.firstGlyph == i &&
                           cluster.glyphCount == 1 && glyph.id != 0 && glyph.offset == Vector2();
        const bool asBefore = !met[place] || (glyphs[place].font == glyph.font && glyphs[place].id == glyph.id &&
                                              kinds[place] == cluster.kind);
        // A pair met again with another advance shows that more than the next character decides
        // it, which the table cannot express.
        const bool sameAdvance = !learnt[place][next] || advances[place][next] == cluster.advance;
        if (!alone || !asBefore || !sameAdvance) {
            takesTheFont = false;
            return;
        }
        met[place] = learnt[place][next] = true;
        glyphs[place] = glyph;
        kinds[place] = cluster.kind;
        advances[place][next] = cluster.advance;
    }
}

bool FigureSetter::Set(std::string_view text, std::vector<Cluster>& clusters, std::vector<ShapedGlyph>& glyphs) const {
    if (!takesTheFont) return false;
    const size_t clustersBefore = clusters.size(), glyphsBefore = glyphs.size();
    // The next character decides each one's advance, so the text is read one ahead.
    size_t offset = 0, begin = 0;
    size_t place = Decode(text, offset);
    while (place != Count) {
        const size_t end = offset;
        const size_t next = Decode(text, offset);
        // `Count` means either the end or an unknown character; bytes left over tell that it is
        // the latter. Breaking here leaves `begin` short of the end, which leads to the rollback
        // below.
        if (next == Count && end < text.size()) break;
        // In "1.5", the "1" covers bytes 0 to 1 and takes its advance before ".", while the "5"
        // takes its advance before the end.
        clusters.push_back({.begin = static_cast<uint32_t>(begin),
                            .end = static_cast<uint32_t>(end),
                            .firstGlyph = static_cast<uint32_t>(glyphs.size()),
                            .glyphCount = 1,
                            .advance = advances[place][next],
                            .kind = kinds[place]});
        glyphs.push_back(this->glyphs[place]);
        begin = end;
        place = next;
    }
    // Also true for an empty text, which succeeds and appends nothing.
    if (begin == text.size()) return true;
    clusters.resize(clustersBefore);
    glyphs.resize(glyphsBefore);
    return false;
}

}  // namespace Praxim
