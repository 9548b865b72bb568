#pragma once

#include <glm/vec3.hpp>

namespace gallop::engine::inline physics {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace gallop::engine::physics
