/*
 * Finds glyph bitmaps by font, glyph and whole pixel size, and on a miss rasterises them and packs
 * them into the atlas. When the packer starts over, the map is emptied and the generation raised,
 * so callers that keep coordinates must compare generations.
 */
#include "engine/gl/ui_glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace gallop::engine::gl {

UiGlyphCache::UiGlyphCache(int atlasSize) : packer(atlasSize) {}

// Rounds to the nearest whole size: 20.4 gives 20, 0.2 gives 1 and 900 gives 512.
int UiGlyphCache::PixelSizeKey(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
}

const UiGlyphCache::Glyph& UiGlyphCache::Get(ui::Font& font, std::uint32_t glyphIndex,
                                             float pixelSize) {
    // At most 512, so it fits the key's low 10 bits, below the 32-bit glyph index at bit 10 and
    // the font id at bit 42.
    const int size = PixelSizeKey(pixelSize);
    // Font ids and glyph indices are small; sizes are at most 512.
    const std::uint64_t key = (static_cast<std::uint64_t>(font.Id()) << 42) |
                              (static_cast<std::uint64_t>(glyphIndex) << 10) |
                              static_cast<std::uint64_t>(size);
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    glyph.pixelSize = size;
    const ui::Font::GlyphBitmap bitmap = font.Rasterize(glyphIndex, static_cast<float>(size));
    const int w = bitmap.width;
    const int h = bitmap.height;
    if (const auto placed = packer.Place(bitmap.pixels.data(), w, h, w)) {
        if (placed->restarted) {
            // Glyphs looked up before are stale: the renderer notices the new generation.
            glyphs.clear();
            ++generation;
        }
        glyph.uvMin = placed->uvMin;
        glyph.uvMax = placed->uvMax;
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - h)};
    }
    // Also cached when nothing was placed, so such a glyph is not rasterised again on the next
    // lookup.
    return glyphs.emplace(key, glyph).first->second;
}

}  // namespace gallop::engine::gl
