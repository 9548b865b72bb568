#pragma once

#include <glm/vec3.hpp>

namespace gallop::engine::inline base {

// A half-line; direction is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace gallop::engine::base
