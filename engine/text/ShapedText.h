#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Praxim {

class Font;

struct ShapedGlyph {
    const Font* font = nullptr;
    uint32_t id = 0;
    /// From the left end of its cluster's baseline; y is up.
    Vector2 offset;
};

/// Characters whose glyphs cannot be parted, such as a letter with its accents.
struct Cluster {
    enum class Kind : uint8_t { Ink, Space, LineEnd };

    /// The bytes of the shown text that it stands for.
    uint32_t begin = 0, end = 0;
    uint32_t firstGlyph = 0, glyphCount = 0;
    float advance = 0;
    /// Its place in `ShapedText::colors`.
    uint32_t color = 0;
    Kind kind = Kind::Ink;
    /// Its bidirectional level: odd ones run from right to left.
    uint8_t level = 0;
    bool inRightToLeftParagraph = false;
    bool canStartLine = false;

    bool IsRightToLeft() const { return level % 2 != 0; }
};

/// Glyphs in reading order, measured in ems, so that one shaping serves every size and width.
/// It points at fonts, and must not be used after the `Shaper` that made it is gone.
struct ShapedText {
    std::span<const ShapedGlyph> GlyphsOf(const Cluster& cluster) const {
        return std::span(glyphs).subspan(cluster.firstGlyph, cluster.glyphCount);
    }
    /// Nothing where no tag gives one.
    std::optional<Color> ColorOf(const Cluster& cluster) const {
        return cluster.color == 0 ? std::nullopt : std::optional(colors.at(cluster.color - 1));
    }

    std::vector<Cluster> clusters;
    std::vector<ShapedGlyph> glyphs;
    /// The colours that tags give, numbered from 1.
    std::vector<Color> colors;
    /// The glyph that ends a shortened line.
    ShapedGlyph ellipsis;
    float ellipsisAdvance = 0;
    float ascent = 0, descent = 0;
};

}  // namespace Praxim
