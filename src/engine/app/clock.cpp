#include "engine/app/clock.h"

#include <algorithm>
#include <cmath>

namespace gallop::engine::inline app {

void Clock::Advance(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) {
        realSeconds = 0.0;
    }
    unscaledDeltaTime = std::min(realSeconds, MAXIMUM_DELTA_TIME);
    deltaTime = unscaledDeltaTime * static_cast<double>(timeScale);
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

bool Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        return false;
    }
    timeScale = scale;
    // The current frame's scaled step follows at once, as code after the change expects.
    deltaTime = unscaledDeltaTime * static_cast<double>(timeScale);
    return true;
}

}  // namespace gallop::engine::app
