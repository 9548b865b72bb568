#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/event.h"
#include "engine/input/finger.h"

namespace gallop::engine::inline app {
class Display;
}

namespace gallop::engine::inline input {

class InputState;

// Turns pointers into gestures, once per frame in the input phase:
//   tap    a finger released within the tap time that never moved past the swipe threshold;
//   drag   the average movement of the fingers that moved past the threshold;
//   pinch  the change of distance between two fingers, or the mouse wheel.
// Whether a point is over the UI comes from a pluggable query (the UI toolkit installs one);
// fingers that start over the UI can be left out of drags and pinches.
class Gestures {
  public:
    // Swipe threshold in pixels at the reference density; scaled by the screen's DPI.
    static constexpr float DEFAULT_SWIPE_THRESHOLD = 50.0f;
    static constexpr float REFERENCE_DPI = 200.0f;
    static constexpr float DEFAULT_TAP_TIME = 0.5f;
    // Each wheel step scales the pinch by this factor.
    static constexpr float WHEEL_STEP_SCALE = 1.1f;

    using OverUiQuery = std::function<bool(glm::vec2 screenPoint)>;

    void SetOverUiQuery(OverUiQuery query) { overUi = std::move(query); }
    bool IsOverUi(glm::vec2 screenPoint) const { return overUi && overUi(screenPoint); }

    // Absolute threshold in pixels; 0 or less goes back to the DPI-scaled default.
    void SetSwipeThreshold(float pixels) { swipeThreshold = pixels; }
    float SwipeThreshold(const Display& display) const;
    void SetTapTime(float seconds) { tapTime = seconds; }

    void Process(const InputState& input, const Display& display, float unscaledDeltaTime);

    const std::vector<Finger>& Fingers() const { return fingers; }
    // Screen movement of this frame's dragging fingers (averaged).
    glm::vec2 DragDelta(bool ignoreStartedOverUi = true) const;
    // Above 1 when fingers spread apart (or the wheel turns up) this frame, 1 when idle.
    float PinchScale(bool ignoreStartedOverUi = true) const;

    Event<const Finger&> fingerDown;
    Event<const Finger&> fingerUp;
    Event<const Finger&> fingerTap;

  private:
    Finger* Find(int id);

    std::vector<Finger> fingers;
    OverUiQuery overUi;
    float swipeThreshold = 0.0f;
    float tapTime = DEFAULT_TAP_TIME;
    float wheel = 0.0f;
    float pinchAll = 1.0f;
    float pinchOutsideUi = 1.0f;
    float previousDistanceAll = 0.0f;
    float previousDistanceOutsideUi = 0.0f;
};

}  // namespace gallop::engine::input
