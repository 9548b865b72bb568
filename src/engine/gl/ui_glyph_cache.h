#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>

#include "engine/render/glyph_shelf_packer.h"
#include "engine/render/texture.h"

namespace gallop::engine::ui {
class Font;
}

namespace gallop::engine::gl {

// The UI's glyphs packed on shelves into one texture (white, coverage in alpha), rasterised
// by the UI font the first time a (font, glyph, pixel size) is drawn. Sizes are whole pixels:
// text at its layout size draws its bitmaps one to one (crisp), and a text in a scale tween
// reuses the nearest size instead of filling the atlas with every in-between size. When the
// atlas is full it is cleared and Generation() grows; glyphs looked up before that are stale.
class UiGlyphCache {
  public:
    struct Glyph {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // Bitmap size and the offset of its bottom-left corner from the pen (y up), pixels.
        glm::vec2 size{0.0f};
        glm::vec2 offset{0.0f};
        // The whole pixel size rasterised.
        int pixelSize = 0;
    };

    explicit UiGlyphCache(int atlasSize = 1024);

    // The size a pixel size is rasterised at.
    static int PixelSizeKey(float pixelSize);
    // A glyph without ink (a space) has zero size.
    const Glyph& Get(ui::Font& font, std::uint32_t glyphIndex, float pixelSize);
    const std::shared_ptr<Texture>& GetTexture() const { return packer.GetTexture(); }
    std::uint64_t Generation() const { return generation; }
    std::size_t Count() const { return glyphs.size(); }

  private:
    GlyphShelfPacker packer;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::uint64_t generation = 0;
};

}  // namespace gallop::engine::gl
