#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/text/ShapedText.h"

namespace Praxim {

class Mesh;
class Texture;

/// Draws glyphs into shared textures when they are first shown, at the size that they have on the screen.
/// When its pages are full it empties the one least used, preferring one that no mesh shows, and fills that anew:
/// text that grows or shrinks in an animation draws a glyph at every size, which fills pages quickly, but the glyphs
/// of the rest stay where they are. A page emptied lives on only for as long as a mesh shows it.
class GlyphAtlas {
public:
    static constexpr int PageSide = 1024;
    static constexpr size_t MostPages = 4;

    /// How a mesh's space lies on the screen.
    struct PixelGrid {
        float pixelsPerUnit = 1;
        /// A point that falls on the corner of a pixel.
        Vector2 corner;

        Vector2 Snap(Vector2 point) const {
            return corner + glm::round((point - corner) * pixelsPerUnit) / pixelsPerUnit;
        }
    };

    void AddGlyph(Mesh& mesh, const ShapedGlyph& glyph, Vector2 pen, float fontSize, Color32 color,
                  const PixelGrid& grid);

    size_t PageCount() const { return pages.size(); }
    /// How many glyphs it has drawn into its pages.
    size_t DrawnGlyphs() const { return drawnGlyphs; }

private:
    struct Key {
        const Font* font;
        uint32_t glyph;
        /// In quarters of a pixel.
        uint16_t size, shift;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        size_t page = 0;
        /// In pixels from the pen.
        Rect quad;
        Rect uv;
    };
    struct Shelf {
        int top = 0, height = 0, used = 0;
    };

    struct Page {
        std::shared_ptr<Texture> texture;
        /// When a glyph of it was last added to a mesh, in glyphs added.
        uint64_t lastUse = 0;
    };

    const Entry& Find(const Key& key);
    /// A free area of the page being filled.
    PixelRect Allocate(int width, int height);
    /// Starts filling a new page, or the least used one emptied.
    void NextPage();

    std::unordered_map<Key, Entry, KeyHash> entries;
    std::vector<Page> pages;
    /// The page that new glyphs go into, and its shelves.
    size_t filling = 0;
    std::vector<Shelf> shelves;
    uint64_t uses = 0;
    size_t drawnGlyphs = 0;
};

}  // namespace Praxim
