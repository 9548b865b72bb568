/*
 * Describes a rectangle inside a texture and converts it to texture coordinates. The constructor
 * refuses sizes, regions and borders that do not fit together, and Create goes through it with a
 * region covering the full texture. Uv relies on the texture size checked there.
 */
#include "engine/ui/sprite.h"

#include <stdexcept>

namespace gallop::engine::ui {

Sprite::Sprite(std::string name, std::uint32_t textureId, glm::ivec2 textureSize, Rect region,
               glm::vec4 border)
    : name(std::move(name)),
      textureId(textureId),
      textureSize(textureSize),
      region(region),
      border(border) {
    if (textureSize.x <= 0 || textureSize.y <= 0) {
        // The parameter of the same name was moved from in the initializer list, so the messages
        // read the member through this.
        throw std::invalid_argument("Sprite '" + this->name + "': texture size must be positive");
    }
    if (region.x < 0.0f || region.y < 0.0f || region.width < 0.0f || region.height < 0.0f ||
        region.x + region.width > static_cast<float>(textureSize.x) ||
        region.y + region.height > static_cast<float>(textureSize.y)) {
        throw std::invalid_argument("Sprite '" + this->name + "': region leaves the texture");
    }
    if (border.x < 0.0f || border.y < 0.0f || border.z < 0.0f || border.w < 0.0f ||
        border.x + border.z > region.width || border.y + border.w > region.height) {
        throw std::invalid_argument("Sprite '" + this->name + "': border does not fit the region");
    }
}

std::shared_ptr<const Sprite> Sprite::Create(std::string name, std::uint32_t textureId,
                                             glm::ivec2 textureSize) {
    return std::make_shared<const Sprite>(
        std::move(name), textureId, textureSize,
        Rect{0.0f, 0.0f, static_cast<float>(textureSize.x), static_cast<float>(textureSize.y)});
}

// The divisions rely on the constructor having refused zero sizes. A 64 by 32 region at (64, 0) of
// a 256 by 128 texture gives x 0.25, y 0, width 0.25 and height 0.25.
Rect Sprite::Uv() const {
    const auto w = static_cast<float>(textureSize.x);
    const auto h = static_cast<float>(textureSize.y);
    return {region.x / w, region.y / h, region.width / w, region.height / h};
}

}  // namespace gallop::engine::ui
