#pragma once

namespace gallop::framework {

// Common durations in seconds. Frames_N is N frames at 60 frames per second.
struct Durations {
    static constexpr float Frames_1 = 0.016f;
    static constexpr float Frames_5 = 0.08f;
    static constexpr float Frames_20 = 0.3f;
    static constexpr float Frames_25 = 0.4f;
    static constexpr float Frames_30 = 0.5f;
    static constexpr float Seconds_025 = 0.25f;
    static constexpr float Seconds_05 = 0.5f;
    static constexpr float Seconds_075 = 0.75f;
    static constexpr float Seconds_1 = 1.0f;
};

}  // namespace gallop::framework
