#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/render/glyph_shelf_packer.h"
#include "engine/render/texture.h"

namespace gallop::engine::inline render {

// A dynamic glyph atlas over one font file: glyphs are rasterised by FreeType the first time
// a (code point, pixel size) pair is asked for and packed on shelves into one texture (white,
// coverage in alpha), so any renderer can draw text as textured quads. When the atlas is full
// it is cleared and refilled with what the current text needs.
class GlyphAtlas {
  public:
    struct Glyph {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // Size of the bitmap and its offset from the pen position (y up), in pixels.
        glm::vec2 size{0.0f};
        glm::vec2 bearing{0.0f};
        float advance = 0.0f;
    };

    // The first bold sans-serif font found on the system (fontconfig, then common paths);
    // empty when there is none.
    static std::filesystem::path DefaultFontPath();

    // Throws std::runtime_error when FreeType cannot open the font.
    explicit GlyphAtlas(const std::filesystem::path& fontFile, int atlasSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // A code point the font lacks gives an empty glyph (no size, no advance).
    const Glyph& Get(char32_t codePoint, int pixelSize);
    // The pen advance of a UTF-8 text in pixels, and the font's line height.
    float MeasureWidth(std::string_view utf8, int pixelSize);
    float LineHeight(int pixelSize);
    const std::shared_ptr<Texture>& GetTexture() const { return packer.GetTexture(); }

    // Decodes one UTF-8 code point at `at` and advances it; malformed bytes give U+FFFD.
    static char32_t NextCodePoint(std::string_view utf8, std::size_t& at);

  private:
    struct Library;
    std::unique_ptr<Library> library;
    GlyphShelfPacker packer;
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
};

}  // namespace gallop::engine::render
