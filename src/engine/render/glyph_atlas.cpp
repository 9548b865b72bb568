/*
 * Rasterises characters with FreeType on first use and caches where the packer put each one, keyed
 * by code point and pixel size. Get does this work, and MeasureWidth goes through it for each
 * decoded character. One font face is shared by all sizes, so its current size is switched
 * whenever a different one is asked for.
 */
#include "engine/render/glyph_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include FT_FREETYPE_H

namespace gallop::engine::inline render {

struct GlyphAtlas::Library {
    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    ~Library() {
        // The face goes first because it belongs to the FreeType library that is shut down after
        // it.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (freetype != nullptr) {
            FT_Done_FreeType(freetype);
        }
    }
};

std::filesystem::path GlyphAtlas::DefaultFontPath() {
    std::filesystem::path found;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                // The file name belongs to the matched pattern, so it is copied into the path
                // before that pattern is destroyed.
                found = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    if (!found.empty() && std::filesystem::exists(found)) {
        return found;
    }
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    return {};
}

GlyphAtlas::GlyphAtlas(const std::filesystem::path& fontFile, int atlasSize)
    : library(std::make_unique<Library>()), packer(atlasSize) {
    // When either step throws, the library member is already built, and its destructor releases
    // whatever was opened so far.
    if (FT_Init_FreeType(&library->freetype) != 0) {
        throw std::runtime_error("GlyphAtlas: FreeType did not start");
    }
    if (FT_New_Face(library->freetype, fontFile.c_str(), 0, &library->face) != 0) {
        throw std::runtime_error("GlyphAtlas: cannot open font " + fontFile.string());
    }
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    const auto key = std::make_pair(codePoint, pixelSize);
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second;
    }
    FT_Face face = library->face;
    if (library->currentSize != pixelSize) {
        // A width of 0 tells FreeType to use the same value as the height.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        library->currentSize = pixelSize;
    }
    Glyph glyph;
    // A character that fails to load is cached as a default glyph, so the load is not tried again
    // on each call.
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int w = static_cast<int>(bitmap.width);
        const int h = static_cast<int>(bitmap.rows);
        // FreeType gives advances in 1/64 pixel: 640 becomes 10 pixels.
        glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        glyph.bearing = {static_cast<float>(face->glyph->bitmap_left),
                         static_cast<float>(face->glyph->bitmap_top)};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        if (const auto placed = packer.Place(bitmap.buffer, w, h, bitmap.pitch)) {
            if (placed->restarted) {
                // Glyphs still in use are rasterised again on demand.
                glyphs.clear();
            }
            glyph.uvMin = placed->uvMin;
            glyph.uvMax = placed->uvMax;
        }
    }
    return glyphs.emplace(key, glyph).first->second;
}

float GlyphAtlas::MeasureWidth(std::string_view utf8, int pixelSize) {
    float width = 0.0f;
    // NextCodePoint moves the index on by at least one byte, so the loop ends even on malformed
    // text. Measuring also rasterises glyphs that are not cached yet.
    for (std::size_t at = 0; at < utf8.size();) {
        width += Get(NextCodePoint(utf8, at), pixelSize).advance;
    }
    return width;
}

float GlyphAtlas::LineHeight(int pixelSize) {
    if (library->currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(library->face, 0, static_cast<FT_UInt>(pixelSize));
        library->currentSize = pixelSize;
    }
    return static_cast<float>(library->face->size->metrics.height) / 64.0f;
}

// The index must be inside the text on entry. The lead byte tells how many continuation bytes
// follow, each adding six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is é.
char32_t GlyphAtlas::NextCodePoint(std::string_view utf8, std::size_t& at) {
    constexpr char32_t REPLACEMENT = 0xFFFD;
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07u;
    } else {
        return REPLACEMENT;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed, so the next call reads it as a
            // lead byte and no valid character after the break is lost.
            return REPLACEMENT;
        }
        value = (value << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3Fu);
    }
    return value;
}

}  // namespace gallop::engine::render
