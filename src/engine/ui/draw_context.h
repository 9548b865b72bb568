#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/base/rect.h"

namespace gallop::engine::ui {

// What a graphic needs to add itself to a canvas's draw list: the mapping from its
// rectangle's space to screen pixels (which includes the camera's projection for a
// screen-space camera canvas), the opacity of the groups above it and the clip rectangle.
struct DrawContext {
    glm::mat4 localToScreen{1.0f};
    float alpha = 1.0f;
    Rect clip;
    bool clipped = false;
    std::uint64_t objectId = 0;

    glm::vec2 ToScreen(glm::vec2 local) const {
        const glm::vec4 p = localToScreen * glm::vec4(local.x, local.y, 0.0f, 1.0f);
        return p.w != 0.0f ? glm::vec2(p.x / p.w, p.y / p.w) : glm::vec2(p.x, p.y);
    }
};

}  // namespace gallop::engine::ui
