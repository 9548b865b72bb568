/*
 * Derives shape and safe area from the metrics in force, where an override wins over the backend's
 * report.
 */
#include "engine/app/display.h"

namespace gallop::engine::inline app {

float Display::Aspect() const {
    const glm::ivec2 size = Size();
    // A height of 0 gives 1 instead of a division by zero.
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

Rect Display::SafeArea() const {
    const Metrics& metrics = Current();
    if (metrics.safeArea) {
        return *metrics.safeArea;
    }
    return Rect{0.0f, 0.0f, static_cast<float>(metrics.size.x), static_cast<float>(metrics.size.y)};
}

}  // namespace gallop::engine::app
