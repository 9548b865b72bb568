/*
 * Wraps one FreeType face for measuring and rasterising text. The constructor reads the face's
 * metrics once, and GlyphIndex, Advance and Kerning fill their caches on first use, keeping a
 * failed lookup as 0 so that it isn't tried again. Rasterize sets a pixel size on the same face,
 * which doesn't disturb the measurements because they are taken unscaled.
 */
#include "engine/ui/font.h"

#include <ft2build.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include FT_FREETYPE_H

namespace gallop::engine::ui {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face must go first, because closing the library also frees its faces. The null checks
    // cover a constructor that threw halfway, when one or both were never opened.
    ~Face() {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

Font::Font(std::uint32_t id, const std::filesystem::path& file)
    : id(id), file(file), face(std::make_unique<Face>()) {
    // One library per face keeps faces independent of each other's lifetime.
    if (FT_Init_FreeType(&face->library) != 0) {
        throw std::runtime_error("Font: FreeType failed to start");
    }
    if (FT_New_Face(face->library, file.c_str(), 0, &face->face) != 0) {
        throw std::runtime_error("Font: cannot open font file '" + file.string() + "'");
    }
    const FT_Face f = face->face;
    // Bitmap-only faces have no design units to measure in, and a zero em would make Scale divide
    // by zero.
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) {
        throw std::runtime_error("Font: '" + file.string() + "' is not a scalable font");
    }
    familyName = f->family_name != nullptr ? f->family_name : "";
    unitsPerEm = f->units_per_EM;
    ascender = f->ascender;
    descender = f->descender;
    lineHeight = f->height;
    hasKerning = FT_HAS_KERNING(f);
}

// Defined here because the unique_ptr needs the complete Face type to delete it.
Font::~Font() = default;

std::uint32_t Font::GlyphIndex(char32_t codepoint) {
    const auto found = glyphIndices.find(codepoint);
    if (found != glyphIndices.end())
        return found->second;
    const auto index = static_cast<std::uint32_t>(FT_Get_Char_Index(face->face, codepoint));
    glyphIndices.emplace(codepoint, index);
    return index;
}

int Font::Advance(std::uint32_t glyphIndex) {
    const auto found = advances.find(glyphIndex);
    if (found != advances.end())
        return found->second;
    int advance = 0;
    // Without scaling, FreeType gives the advance in design units instead of 26.6 pixels.
    if (FT_Load_Glyph(face->face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        advance = static_cast<int>(face->face->glyph->advance.x);
    }
    advances.emplace(glyphIndex, advance);
    return advance;
}

int Font::Kerning(std::uint32_t left, std::uint32_t right) {
    if (!hasKerning || left == 0 || right == 0)
        return 0;
    // The pair is ordered: left 3 and right 5 give 3 × 2^32 + 5, a different entry from left 5 and
    // right 3.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    const auto found = kerning.find(key);
    if (found != kerning.end())
        return found->second;
    FT_Vector delta{0, 0};
    int value = 0;
    if (FT_Get_Kerning(face->face, left, right, FT_KERNING_UNSCALED, &delta) == 0) {
        value = static_cast<int>(delta.x);
    }
    kerning.emplace(key, value);
    return value;
}

// At 72 dpi a point is one pixel, so a size of 12.5 is passed to FreeType as 12.5 × 64 = 800.
Font::GlyphBitmap Font::Rasterize(std::uint32_t glyphIndex, float pixelSize) {
    GlyphBitmap bitmap;
    // Written as a negation so that NaN is turned away too.
    if (!(pixelSize > 0.0f))
        return bitmap;
    const FT_Face f = face->face;
    // 26.6 fixed point; the size stays set only for this call.
    if (FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(pixelSize * 64.0f), 72, 72) != 0 ||
        FT_Load_Glyph(f, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return bitmap;
    }
    const FT_Bitmap& source = f->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.width == 0 || source.rows == 0)
        return bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = f->glyph->bitmap_left;
    bitmap.top = f->glyph->bitmap_top;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) *
                         static_cast<std::size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows are found by pitch, which may exceed the width through padding, and are packed
        // without gaps in the result.
        const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
        std::copy(line, line + bitmap.width,
                  bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

}  // namespace gallop::engine::ui
