#pragma once

#include <cstdint>
#include <functional>

namespace gallop::engine::inline app {
class Clock;
}

namespace gallop::engine::inline routine {

// What a routine waits for at a suspension point: `co_await Wait::Seconds(0.5f)`.
// The deadline is fixed when the routine suspends, on the clock of the app running it.
class Wait {
  public:
    enum class Kind { NEXT_FRAME, FRAMES, SECONDS, REAL_SECONDS, UNTIL };

    // Resumes in the next frame (also `co_yield nullptr`).
    static Wait NextFrame();
    // Resumes after this many frames; 0 or less behaves like NextFrame.
    static Wait Frames(int count);
    // Scaled seconds: frozen while the time scale is 0.
    static Wait Seconds(float seconds);
    // Unscaled seconds: runs on while the game is paused.
    static Wait RealSeconds(float seconds);
    // Checked once per frame, from the frame after the suspension on.
    static Wait Until(std::function<bool()> condition);
    // Checked once per frame; resumes when the condition turns false.
    static Wait While(std::function<bool()> condition);

    Kind GetKind() const { return kind; }

    // Fixes the deadline against the clock at the moment of suspension.
    void Arm(const Clock& clock);
    // True once the wait is over; called at most once per frame.
    bool IsReady(const Clock& clock) const;

  private:
    // Waits measured in seconds allow for the rounding of summed frame steps.
    static constexpr double TIME_EPSILON = 1e-7;

    Kind kind = Kind::NEXT_FRAME;
    double amount = 0.0;
    double deadline = 0.0;
    std::int64_t frames = 1;
    std::int64_t readyFrame = 0;
    std::function<bool()> condition;
    bool conditionWanted = true;
};

}  // namespace gallop::engine::routine
