#pragma once

#include <glm/vec2.hpp>

namespace gallop::engine::inline base {

// An axis-aligned rectangle in screen pixels, origin at the bottom-left.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gallop::engine::base
