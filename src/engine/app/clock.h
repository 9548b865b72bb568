#pragma once

#include <cstdint>

namespace gallop::engine::inline app {

// The app's frame clock. Scaled time follows the time scale (0 freezes it); unscaled time
// follows the real step the backend reports, clamped so that a stall does not become one
// giant frame.
class Clock {
  public:
    static constexpr double MAXIMUM_DELTA_TIME = 1.0 / 3.0;

    // Starts a new frame that lasted realSeconds.
    void Advance(double realSeconds);

    float DeltaTime() const { return static_cast<float>(deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime); }
    double DeltaTimeExact() const { return deltaTime; }
    double UnscaledDeltaTimeExact() const { return unscaledDeltaTime; }
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    std::int64_t FrameCount() const { return frameCount; }

    float TimeScale() const { return timeScale; }
    // Negative or non-finite scales are refused (returns false) and leave the scale unchanged.
    bool SetTimeScale(float scale);

    // Frames per second the paced run aims at; 0 or less means unpaced.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

  private:
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
};

}  // namespace gallop::engine::app
