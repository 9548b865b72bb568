#pragma once

#include <chrono>

namespace gallop::engine::inline app {

// Paces a loop to a target frame rate by sleeping until the next frame's deadline (no busy
// wait), and measures the real length of each frame.
class FramePacer {
  public:
    using SteadyClock = std::chrono::steady_clock;

    FramePacer();

    // Real seconds since the previous call (the first call measures from construction).
    double MeasureFrame();
    // Sleeps until one frame at the given rate has passed since the previous deadline.
    // A rate of 0 or less returns at once. A late frame resets the schedule instead of
    // rushing the following frames to catch up.
    void WaitForNextFrame(int framesPerSecond);

  private:
    SteadyClock::time_point lastMeasure;
    SteadyClock::time_point nextDeadline;
};

}  // namespace gallop::engine::app
