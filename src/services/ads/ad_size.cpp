/*
 * Turns a banner's kind and nominal size into dp for a given screen.
 */
#include "services/ads/ad_size.h"

#include <algorithm>
#include <cmath>

namespace gallop::services::ads {

glm::vec2 AdSize::Resolve(glm::vec2 screen) const {
    const float fullWidth = std::max(screen.x, 0.0f);
    const float wide =
        width == FULL_WIDTH ? fullWidth : std::min(static_cast<float>(width), fullWidth);
    switch (kind) {
        case Kind::STANDARD:
            return {static_cast<float>(width), static_cast<float>(height)};
        case Kind::SMART: {
            const float tall = screen.y <= 400.0f ? 32.0f : screen.y <= 720.0f ? 50.0f : 90.0f;
            return {fullWidth, tall};
        }
        case Kind::ANCHORED_ADAPTIVE: {
            // A width of 360 gives 56.25, rounded to 56; on a screen 300 dp tall the limit below
            // is 45, so the height becomes 45.
            const float preferred = std::clamp(std::round(wide / 6.4f), 50.0f, 90.0f);
            // On a screen 200 dp tall, 15 % is 30, so the floor of 32 applies.
            const float allowed = std::max(32.0f, std::round(screen.y * 0.15f));
            return {wide, std::min(preferred, allowed)};
        }
    }
    return {0.0f, 0.0f};
}

}  // namespace gallop::services::ads
