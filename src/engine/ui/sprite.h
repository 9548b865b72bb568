#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/rect.h"

namespace gallop::engine::ui {

// A region of a texture, in texture pixels (origin bottom-left). Sprites are shared data:
// images hold them through shared pointers, and the content that makes textures makes them.
class Sprite {
  public:
    // Throws std::invalid_argument when the texture size is not positive or the region
    // leaves the texture.
    Sprite(std::string name, std::uint32_t textureId, glm::ivec2 textureSize, Rect region);
    // The whole texture.
    static std::shared_ptr<const Sprite> Create(std::string name, std::uint32_t textureId,
                                                glm::ivec2 textureSize);

    const std::string& Name() const { return name; }
    std::uint32_t TextureId() const { return textureId; }
    glm::ivec2 TextureSize() const { return textureSize; }
    const Rect& Region() const { return region; }
    // The region's size in pixels: an image's native size.
    glm::vec2 Size() const { return {region.width, region.height}; }
    // Normalised texture coordinates of the region.
    Rect Uv() const;

  private:
    std::string name;
    std::uint32_t textureId;
    glm::ivec2 textureSize;
    Rect region;
};

}  // namespace gallop::engine::ui
