#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

#include "engine/render/texture.h"

namespace gallop::engine::inline render {

// Packs glyph bitmaps left to right on shelves of one square texture (white, coverage in
// alpha, row 0 at the bottom), a pixel apart so linear filtering never bleeds.
class GlyphShelfPacker {
  public:
    struct Placement {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // The texture was full and has been cleared to make room: what the caller placed
        // before is gone.
        bool restarted = false;
    };

    explicit GlyphShelfPacker(int atlasSize);

    // Copies a top-down 8-bit coverage bitmap whose rows are `pitch` bytes apart. Nothing
    // for an empty bitmap or one that never fits.
    std::optional<Placement> Place(const std::uint8_t* pixels, int width, int height, int pitch);
    void Clear();
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

  private:
    std::shared_ptr<Texture> texture;
    int atlasSize;
    int shelfX = 1;
    int shelfY = 1;
    int shelfHeight = 0;
};

}  // namespace gallop::engine::render
