#pragma once

#include <glm/vec4.hpp>

#include "core/team_enum.h"
#include "engine/base/color.h"

namespace gallop::content {

// The four team colours and their shades, shared by the board, the pieces and the sprites so
// a team reads the same everywhere. Bright, saturated and apart in hue for small screens.
class TeamPalette {
  public:
    static glm::vec4 Main(core::TeamEnum team);
    // For fills behind white marks and for ladder rungs below the finish places.
    static glm::vec4 Light(core::TeamEnum team);
    // Borders and shadows.
    static glm::vec4 Dark(core::TeamEnum team);

    static constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 CREAM{0.985f, 0.958f, 0.895f, 1.0f};
    static constexpr glm::vec4 PATH{0.89f, 0.82f, 0.70f, 1.0f};
    static constexpr glm::vec4 WOOD{0.50f, 0.31f, 0.19f, 1.0f};
    static constexpr glm::vec4 INK{0.20f, 0.18f, 0.22f, 1.0f};

    // A palette colour as the painters and the UI take it.
    static constexpr engine::Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
};

}  // namespace gallop::content
