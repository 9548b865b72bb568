/*
 * Copies coverage bitmaps into a CPU texture along horizontal shelves, tracked by a cursor
 * (shelfX, shelfY) and the height of the tallest bitmap on the current shelf. Place finds room,
 * writes the pixels and returns their UV rectangle. When no shelf fits any more it calls Clear and
 * starts again from the bottom-left corner, so rectangles handed out earlier no longer match the
 * texture.
 */
#include "engine/render/glyph_shelf_packer.h"

#include <algorithm>
#include <cstddef>

namespace gallop::engine::inline render {

GlyphShelfPacker::GlyphShelfPacker(int atlasSize)
    : texture(std::make_shared<Texture>(atlasSize, atlasSize, Color{1, 1, 1, 0})),
      atlasSize(atlasSize) {}

void GlyphShelfPacker::Clear() {
    texture->Fill(Color{1, 1, 1, 0});
    shelfX = 1;
    shelfY = 1;
    shelfHeight = 0;
}

std::optional<GlyphShelfPacker::Placement> GlyphShelfPacker::Place(const std::uint8_t* pixels,
                                                                   int width, int height,
                                                                   int pitch) {
    // Keeps a free pixel on both sides: in a 1024 atlas the widest bitmap taken is 1021. Whatever
    // passes here fits a cleared atlas, so one restart is enough.
    if (width <= 0 || height <= 0 || width + 2 >= atlasSize || height + 2 >= atlasSize) {
        return std::nullopt;
    }
    Placement placement;
    if (shelfX + width + 1 >= atlasSize) {
        shelfX = 1;
        shelfY += shelfHeight + 1;
        shelfHeight = 0;
    }
    if (shelfY + height + 1 >= atlasSize) {
        Clear();
        placement.restarted = true;
    }
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line =
            pixels + static_cast<std::ptrdiff_t>(row) * static_cast<std::ptrdiff_t>(pitch);
        // The bitmap's first row is its top but the texture's row 0 is the bottom, so row 0 of a
        // 10-pixel-high bitmap lands at shelfY + 9.
        for (int column = 0; column < width; ++column) {
            texture->SetPixel(shelfX + column, shelfY + (height - 1 - row),
                              {1, 1, 1, static_cast<float>(line[column]) / 255.0f});
        }
    }
    const auto size = static_cast<float>(atlasSize);
    placement.uvMin = {static_cast<float>(shelfX) / size, static_cast<float>(shelfY) / size};
    placement.uvMax = {static_cast<float>(shelfX + width) / size,
                       static_cast<float>(shelfY + height) / size};
    shelfX += width + 1;
    shelfHeight = std::max(shelfHeight, height);
    return placement;
}

}  // namespace gallop::engine::render
