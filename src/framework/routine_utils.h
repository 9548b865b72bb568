#pragma once

#include "engine/routine/routine.h"
#include "engine/routine/wait.h"

namespace gallop::framework {

// Waits for routines. The cached waits are made once and shared by every caller, so waiting
// on them allocates nothing. Their names count frames at 60 per second, but three of them are
// shorter than their names say (FRAMES_20, _25 and _30 wait 0.033, 0.04 and 0.05 s), and the
// preload bar is paced by FRAMES_20 as it is.
class RoutineUtils {
  public:
    static const engine::Wait WAIT_FOR_FRAMES_1;
    static const engine::Wait WAIT_FOR_FRAMES_5;
    static const engine::Wait WAIT_FOR_FRAMES_10;
    static const engine::Wait WAIT_FOR_FRAMES_20;
    static const engine::Wait WAIT_FOR_FRAMES_25;
    static const engine::Wait WAIT_FOR_FRAMES_30;
    static const engine::Wait WAIT_FOR_SECONDS_01;
    static const engine::Wait WAIT_FOR_SECONDS_02;
    static const engine::Wait WAIT_FOR_SECONDS_03;
    static const engine::Wait WAIT_FOR_SECONDS_05;
    static const engine::Wait WAIT_FOR_SECONDS_075;
    static const engine::Wait WAIT_FOR_SECONDS_1;
    static const engine::Wait WAIT_FOR_SECONDS_2;

    // Scaled seconds; a new wait each call, for durations that are settings.
    static engine::Wait WaitForSeconds(float seconds);
    // Yields `frames` times, one frame each; 0 or less finishes at once.
    static engine::Routine WaitForFrames(int frames);
    // Finishes in the first frame in which the primary pointer (first touch or left mouse
    // button) goes down, testing the current frame first.
    static engine::Routine WaitForTouch();
    // True when the primary pointer went down in the current frame.
    static bool PrimaryPointerDown();
};

}  // namespace gallop::framework
