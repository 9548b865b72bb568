/*
 * Gives each team its main colour and derives a lighter and a darker shade from it, so changing
 * Main changes all three.
 */
#include "content/team_palette.h"

#include <glm/common.hpp>

namespace gallop::content {

glm::vec4 TeamPalette::Main(core::TeamEnum team) {
    switch (team) {
        case core::TeamEnum::RED:
            return {0.91f, 0.23f, 0.22f, 1.0f};
        case core::TeamEnum::BLUE:
            return {0.17f, 0.48f, 0.88f, 1.0f};
        case core::TeamEnum::YELLOW:
            return {0.99f, 0.77f, 0.13f, 1.0f};
        case core::TeamEnum::GREEN:
            return {0.20f, 0.69f, 0.34f, 1.0f};
        // Any other value gets a neutral grey.
        default:
            return {0.6f, 0.6f, 0.6f, 1.0f};
    }
}

glm::vec4 TeamPalette::Light(core::TeamEnum team) {
    return glm::mix(Main(team), WHITE, 0.55f);
}

glm::vec4 TeamPalette::Dark(core::TeamEnum team) {
    glm::vec4 dark = Main(team) * 0.62f;
    // The product scaled opacity to 0.62 as well; without this, dark shapes would be see-through.
    dark.a = 1.0f;
    return dark;
}

}  // namespace gallop::content
