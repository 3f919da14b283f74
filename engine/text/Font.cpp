/*
 * Opens one font file for two libraries that share its bytes: HarfBuzz for shaping and character
 * lookup, FreeType for drawing glyphs. Metrics are divided by the face's units per em.
 */
#include "engine/text/Font.h"

#include <cmath>

#include <freetype/freetype.h>
#include <hb.h>

#include "engine/core/Exceptions.h"

namespace Praxim {

namespace {

/// FreeType counts in 64ths of a pixel.
FT_Pos ToFixed(float pixels) {
    // 12.5 pixels become 800.
    return std::lround(pixels * 64);
}

}  // namespace

void Font::Release::operator()(hb_font_t* font) const {
    hb_font_destroy(font);
}

void Font::Release::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

Font::Font(const std::filesystem::path& file) {
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    unsigned size = 0;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(blob, &size));
    shaping.reset(hb_font_create(face));
    emsPerUnit = 1.0f / hb_face_get_upem(face);
    const bool hasGlyphs = hb_face_get_glyph_count(face) > 0;
    // These drop only the local references. The HarfBuzz font keeps the face, and the face keeps
    // the blob, whose bytes FreeType reads without copying.
    hb_face_destroy(face);
    hb_blob_destroy(blob);

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) rasteriser.reset(library);
    if (!hasGlyphs || !rasteriser || FT_New_Memory_Face(library, bytes, size, 0, &outlines) != 0) {
        // Both handles already have owners here, so throwing releases them.
        throw IoException("Cannot read the font " + file.string());
    }
    ascent = outlines->ascender * emsPerUnit;
    descent = -outlines->descender * emsPerUnit;
}

// Members go in reverse order, so FreeType closes its face before HarfBuzz lets go of the bytes.
Font::~Font() = default;

bool Font::HasGlyph(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(shaping.get(), character, &glyph);
}

GlyphBitmap Font::Rasterise(uint32_t glyph, float pixelSize, float shift) const {
    FT_Vector pen{ToFixed(shift), 0};
    // The transform stays set on the face, so each call sets its own. A shift of 0.25 moves the
    // pen by 16 units.
    FT_Set_Transform(outlines, nullptr, &pen);
    if (FT_Set_Char_Size(outlines, 0, ToFixed(pixelSize), 0, 0) != 0 ||
        FT_Load_Glyph(outlines, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        // A size or glyph that FreeType refuses gives an empty bitmap, not an exception.
        return {};
    }
    const FT_Bitmap& bitmap = outlines->glyph->bitmap;
    return {.width = bitmap.pitch,
            .height = static_cast<int>(bitmap.rows),
            .left = outlines->glyph->bitmap_left,
            .top = outlines->glyph->bitmap_top,
            .coverage = {bitmap.buffer, bitmap.rows * bitmap.pitch}};
}

}  // namespace Praxim
