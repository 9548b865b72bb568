#include "engine/ui/font.h"

#include <ft2build.h>

#include <stdexcept>
#include FT_FREETYPE_H

namespace gallop::engine::ui {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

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
    if (FT_Load_Glyph(face->face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        advance = static_cast<int>(face->face->glyph->advance.x);
    }
    advances.emplace(glyphIndex, advance);
    return advance;
}

int Font::Kerning(std::uint32_t left, std::uint32_t right) {
    if (!hasKerning || left == 0 || right == 0)
        return 0;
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

}  // namespace gallop::engine::ui
