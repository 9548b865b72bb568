#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/base/rect.h"

namespace gallop::engine::ui {

// A region of a texture, in texture pixels (origin bottom-left). Sprites are shared data:
// images hold them through shared pointers, and the content that makes textures makes them.
class Sprite {
  public:
    // Throws std::invalid_argument when the texture size is not positive, the region leaves
    // the texture or the border (left, bottom, right, top, in pixels: the parts a sliced
    // image keeps unstretched) is negative or wider than the region.
    Sprite(std::string name, std::uint32_t textureId, glm::ivec2 textureSize, Rect region,
           glm::vec4 border = glm::vec4(0.0f));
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
    const glm::vec4& Border() const { return border; }
    bool HasBorder() const { return border != glm::vec4(0.0f); }

  private:
    std::string name;
    std::uint32_t textureId;
    glm::ivec2 textureSize;
    Rect region;
    glm::vec4 border;
};

}  // namespace gallop::engine::ui
