#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

struct hb_font_t;
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Praxim {

/// How much of each pixel a glyph covers, top row first.
struct GlyphBitmap {
    int width = 0, height = 0;
    /// From the pen to the top left pixel; y is up.
    int left = 0, top = 0;
    /// Valid until the font draws another glyph.
    std::span<const uint8_t> coverage;
};

/// One face of a typeface. Its measures are in ems. The `FontLibrary` owns it.
class Font {
public:
    /// Throws `IoException` when the file is not a font.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    bool HasGlyph(char32_t character) const;
    float Ascent() const { return ascent; }
    /// How far the face reaches below the baseline, as a positive number.
    float Descent() const { return descent; }

    hb_font_t* Shaping() const { return shaping.get(); }
    float EmsPerUnit() const { return emsPerUnit; }

    /// Draws a glyph at `pixelSize` to the em, with the pen `shift` of a pixel to the right.
    GlyphBitmap Rasterise(uint32_t glyph, float pixelSize, float shift) const;

private:
    struct Release {
        void operator()(hb_font_t* font) const;
        void operator()(FT_LibraryRec_* library) const;
    };

    std::unique_ptr<hb_font_t, Release> shaping;
    std::unique_ptr<FT_LibraryRec_, Release> rasteriser;
    /// Belongs to the rasteriser, and reads the file that `shaping` keeps mapped.
    FT_FaceRec_* outlines = nullptr;
    float emsPerUnit = 0, ascent = 0, descent = 0;
};

}  // namespace Praxim
