/*
 * Turns glyphs into textured rectangles of a mesh. `AddGlyph` settles size and place on the pixel
 * grid and asks `Find` for the entry; on a miss `Find` rasterises the glyph into space from
 * `Allocate`, which packs a page in shelves and turns to `NextPage` when no room is left. Entries,
 * pages and the shelves of the page being filled have to change together, since an entry is just a
 * place in a page.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace Praxim {

namespace {

constexpr float Quarters = 4;
/// Larger glyphs are stretched from this size.
constexpr float LargestSize = 320;
/// Above this size the spacing looks even with glyphs on whole pixels.
constexpr float LargestShiftedSize = 48;
/// Empty pixels around each glyph, so that a stretched one fades out and never shows its neighbour.
constexpr int Margin = 1;
// Shelf heights are multiples of this, so glyphs of nearly equal height share a shelf: 17 rows
// take one of 24.
constexpr int ShelfStep = 8;

/// Thin strokes that straddle two pixels look pale; this lifts partial coverage a little.
uint8_t Strengthen(uint8_t coverage) {
    // The ends stay put and nothing overflows: 0 gives 0, 255 gives 255, and 128 gives 128 + 16256
    // / 1020 = 143.
    return coverage + coverage * (255 - coverage) / (255 * 4);
}

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    // The shift is below 4, so it fits in the two bits under the size.
    return std::hash<const Font*>{}(key.font) ^ (uint64_t{key.glyph} << 32 | key.size << 2 | key.shift);
}

void GlyphAtlas::AddGlyph(Mesh& mesh, const ShapedGlyph& glyph, Vector2 pen, float fontSize, Color32 color,
                          const PixelGrid& grid) {
    const float wantedSize = fontSize * grid.pixelsPerUnit;
    // Written with a negation so that NaN is turned away too.
    if (!(wantedSize >= 1) || !std::isfinite(wantedSize + pen.x + pen.y)) return;

    const float size = std::min(wantedSize, LargestSize);
    Key key{glyph.font, glyph.id, static_cast<uint16_t>(std::lround(size * Quarters)), 0};
    // For a stretched glyph: at 640 wanted pixels the key holds 1280 quarters, and each bitmap
    // pixel covers two on the screen.
    float unitsPerPixel = fontSize * Quarters / key.size;
    if (size == wantedSize) {
        unitsPerPixel = 1 / grid.pixelsPerUnit;
        const Vector2 pixel = (pen - grid.corner) * grid.pixelsPerUnit;
        // An x of 10.3 goes to 10.25: the pen lands on pixel 10 and the shift is 1.
        const float steps = size <= LargestShiftedSize ? Quarters : 1;
        const float x = std::round(pixel.x * steps) / steps;
        if (!std::isfinite(x)) return;
        key.shift = static_cast<uint16_t>((x - std::floor(x)) * Quarters);
        pen = grid.corner + Vector2(std::floor(x), std::floor(pixel.y + 0.5f)) * unitsPerPixel;
    }

    const Entry& entry = Find(key);
    if (entry.quad.IsEmpty()) return;
    Page& page = pages[entry.page];
    page.lastUse = ++uses;
    mesh.UseTexture(page.texture);
    mesh.AddRect(Rect::FromCorners(pen + entry.quad.Min() * unitsPerPixel, pen + entry.quad.Max() * unitsPerPixel),
                 color, entry.uv);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const Key& key) {
    if (const auto known = entries.find(key); known != entries.end()) return known->second;

    const GlyphBitmap bitmap = key.font->Rasterise(key.glyph, key.size / Quarters, key.shift / Quarters);
    const int width = bitmap.width + 2 * Margin, height = bitmap.height + 2 * Margin;
    Entry entry;
    // A blank or oversized glyph is stored as well, with an empty quad, so it is not rasterised
    // again.
    if (!bitmap.coverage.empty() && std::max(width, height) <= PageSide) {
        std::vector<uint8_t> coverage(bitmap.coverage.size());
        std::ranges::transform(bitmap.coverage, coverage.begin(), &Strengthen);
        const PixelRect area = Allocate(width, height);
        // `filling` is read after `Allocate`, which may move it to another page.
        Texture& page = *pages[filling].texture;
        page.Write({area.x + Margin, area.y + Margin, bitmap.width, bitmap.height}, coverage, bitmap.width);
        ++drawnGlyphs;
        const Vector2 bottomLeft(bitmap.left - Margin, bitmap.top + Margin - height);
        entry = {filling, Rect::FromCorners(bottomLeft, bottomLeft + Vector2(width, height)), page.UvOf(area)};
    }
    return entries[key] = entry;
}

PixelRect GlyphAtlas::Allocate(int width, int height) {
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    auto shelf = std::ranges::find_if(
        shelves, [&](const Shelf& each) { return each.height == shelfHeight && each.used + width <= PageSide; });
    if (shelf == shelves.end()) {
        int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
        if (pages.empty() || top + shelfHeight > PageSide) {
            NextPage();
            top = 0;
        }
        shelf = shelves.insert(shelves.end(), {top, shelfHeight});
    }
    return {std::exchange(shelf->used, shelf->used + width), shelf->top, width, height};
}

void GlyphAtlas::NextPage() {
    shelves.clear();
    auto page = std::make_shared<Texture>(Bitmap(PageSide, PageSide, PixelFormat::Alpha), TextureFilter::Linear);
    if (pages.size() < MostPages) {
        filling = pages.size();
        pages.push_back({std::move(page), uses});
        return;
    }
    // A page that no mesh shows costs nothing to empty but the glyphs drawn again when next shown.
    const auto shown = [](const Page& each) { return each.texture.use_count() > 1; };
    // False sorts before true: an unshown page is taken before a shown one, however recently it
    // was used.
    filling =
        std::ranges::min_element(pages, {}, [&](const Page& each) { return std::pair(shown(each), each.lastUse); }) -
        pages.begin();
    // Entries of the emptied page would otherwise point at places where the new texture holds
    // nothing of theirs.
    std::erase_if(entries, [this](const auto& entry) { return entry.second.page == filling; });
    pages[filling] = {std::move(page), uses};
}

}  // namespace Praxim
