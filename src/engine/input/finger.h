#pragma once

#include <glm/vec2.hpp>

namespace gallop::engine::inline input {

// A pointer as the gesture layer tracks it, from press to release.
struct Finger {
    int id = 0;
    glm::vec2 startPosition{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 screenDelta{0.0f};  // this frame
    float age = 0.0f;             // unscaled seconds since the press
    bool startedOverUi = false;
    bool swiped = false;  // moved past the swipe threshold at some point
    bool up = false;      // released this frame
};

}  // namespace gallop::engine::input
