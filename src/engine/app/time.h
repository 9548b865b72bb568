#pragma once

#include <cstdint>

namespace gallop::engine::inline app {

// Static facade over the current app's clock.
class Time {
  public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the app started (stops while the time scale is 0).
    static double CurrentTime();
    static double UnscaledTime();
    static std::int64_t FrameCount();
    static float TimeScale();
    // A negative scale is logged and ignored.
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace gallop::engine::app
