#pragma once

#include <string_view>

#include "engine/routine/routine.h"

namespace gallop::engine {
inline namespace input {
struct Finger;
}
}  // namespace gallop::engine

namespace gallop::board {

// Waiting for a tap anywhere on the screen (over the UI too), for the tooltips and the
// finish screen.
class TouchUtils {
  public:
    static constexpr const char* STATE_NAME = "TouchUtils";

    // Ends on the first finger tap after it starts. Each waiter listens for itself, so two
    // waiters running at once both end on the same tap.
    static engine::Routine WaitForTap();
    // Set by a waiter's one-time listener on a tap, cleared when a waiter starts or ends.
    static bool isTouched();

  private:
    // A waiter's listener, subscribed when it starts.
    struct OneTimeTouchListener;
    struct State {
        bool isTouched = false;
    };
    static State& CurrentState();
};

}  // namespace gallop::board
