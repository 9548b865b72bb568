#pragma once

#include <glm/vec3.hpp>

#include "engine/base/color.h"

namespace gallop::engine::inline animation {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

}  // namespace gallop::engine::animation
