/*
 * Supplies shared timed waits and small routines that poll once per frame. WaitForTouch repeats
 * PrimaryPointerDown, yielding between tests, and WaitForFrames counts its own yields.
 */
#include "framework/routine_utils.h"

#include "engine/input/input.h"
#include "engine/input/touch.h"

namespace gallop::framework {

using engine::Wait;

// Measured in seconds, unlike WaitForFrames: 0.08 s spans about 5 frames at 60 per second but only
// 2 or 3 at 30.
const Wait RoutineUtils::WAIT_FOR_FRAMES_1 = Wait::Seconds(0.016f);
const Wait RoutineUtils::WAIT_FOR_FRAMES_5 = Wait::Seconds(0.08f);
const Wait RoutineUtils::WAIT_FOR_FRAMES_10 = Wait::Seconds(0.16f);
const Wait RoutineUtils::WAIT_FOR_FRAMES_20 = Wait::Seconds(0.033f);
const Wait RoutineUtils::WAIT_FOR_FRAMES_25 = Wait::Seconds(0.04f);
const Wait RoutineUtils::WAIT_FOR_FRAMES_30 = Wait::Seconds(0.05f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_01 = Wait::Seconds(0.1f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_02 = Wait::Seconds(0.2f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_03 = Wait::Seconds(0.3f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_05 = Wait::Seconds(0.5f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_075 = Wait::Seconds(0.75f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_1 = Wait::Seconds(1.0f);
const Wait RoutineUtils::WAIT_FOR_SECONDS_2 = Wait::Seconds(2.0f);

Wait RoutineUtils::WaitForSeconds(float seconds) {
    return Wait::Seconds(seconds);
}

engine::Routine RoutineUtils::WaitForFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        co_yield nullptr;
    }
}

bool RoutineUtils::PrimaryPointerDown() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    // The count is tested first because touch 0 exists only when there is at least one.
    return engine::Input::TouchCount() > 0 &&
           engine::Input::GetTouch(0).phase == engine::Touch::Phase::BEGAN;
}

engine::Routine RoutineUtils::WaitForTouch() {
    // Tested before the first yield, so a second wait begun in the same frame can finish on the
    // same press.
    while (!PrimaryPointerDown()) {
        co_yield nullptr;
    }
}

}  // namespace gallop::framework
