#pragma once

#include <glm/vec2.hpp>

namespace gallop::engine::ui {

// What a pointer handler is told about a pointer: where it is, where it went down, how far
// it moved this frame, and whether it is dragging.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    bool dragging = false;
};

}  // namespace gallop::engine::ui
