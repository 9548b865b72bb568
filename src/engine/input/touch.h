#pragma once

#include <glm/vec2.hpp>

namespace gallop::engine::inline input {

// One pointer (a finger, or the mouse's primary button) as it is this frame. Positions are
// screen pixels with the origin at the bottom-left.
struct Touch {
    enum class Phase { BEGAN, MOVED, STATIONARY, ENDED };

    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    Phase phase = Phase::BEGAN;
};

}  // namespace gallop::engine::input
