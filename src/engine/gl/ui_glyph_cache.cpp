#include "engine/gl/ui_glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace gallop::engine::gl {

UiGlyphCache::UiGlyphCache(int atlasSize)
    : texture(std::make_shared<Texture>(atlasSize, atlasSize, Color{1, 1, 1, 0})),
      atlasSize(atlasSize) {}

int UiGlyphCache::PixelSizeKey(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
}

void UiGlyphCache::Reset() {
    glyphs.clear();
    texture->Fill(Color{1, 1, 1, 0});
    shelfX = 1;
    shelfY = 1;
    shelfHeight = 0;
    ++generation;
}

const UiGlyphCache::Glyph& UiGlyphCache::Get(ui::Font& font, std::uint32_t glyphIndex,
                                             float pixelSize) {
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
    if (w > 0 && h > 0 && w + 2 < atlasSize && h + 2 < atlasSize) {
        if (shelfX + w + 1 >= atlasSize) {
            shelfX = 1;
            shelfY += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (shelfY + h + 1 >= atlasSize) {
            Reset();
        }
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const std::uint8_t coverage =
                    bitmap.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(column)];
                // Bitmap rows run top-down; the texture keeps row 0 at the bottom.
                texture->SetPixel(shelfX + column, shelfY + (h - 1 - row),
                                  {1, 1, 1, static_cast<float>(coverage) / 255.0f});
            }
        }
        const auto atlas = static_cast<float>(atlasSize);
        glyph.uvMin = {static_cast<float>(shelfX) / atlas, static_cast<float>(shelfY) / atlas};
        glyph.uvMax = {static_cast<float>(shelfX + w) / atlas,
                       static_cast<float>(shelfY + h) / atlas};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - h)};
        shelfX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
    }
    return glyphs.emplace(key, glyph).first->second;
}

}  // namespace gallop::engine::gl
