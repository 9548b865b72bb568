/*
 * Builds the waits a routine suspends on and decides when each one is over. The factories only
 * record a kind with its amount or condition. Arm then turns the amount into a frame number or a
 * clock deadline, and IsReady compares the clock with that, so Arm has to run before IsReady gives
 * a meaningful answer.
 */
#include "engine/routine/wait.h"

#include <algorithm>
#include <utility>

#include "engine/app/clock.h"

namespace gallop::engine::inline routine {

Wait Wait::NextFrame() {
    return Frames(1);
}

Wait Wait::Frames(int count) {
    Wait wait;
    // Frames(0) and Frames(-3) give the same wait as Frames(1): NEXT_FRAME with a frame count of
    // 1.
    wait.kind = count <= 1 ? Kind::NEXT_FRAME : Kind::FRAMES;
    wait.frames = std::max(count, 1);
    return wait;
}

Wait Wait::Seconds(float seconds) {
    Wait wait;
    wait.kind = Kind::SECONDS;
    // A negative duration becomes 0, so the deadline is the time at which the wait is armed.
    wait.amount = std::max(0.0, static_cast<double>(seconds));
    return wait;
}

Wait Wait::RealSeconds(float seconds) {
    Wait wait;
    wait.kind = Kind::REAL_SECONDS;
    wait.amount = std::max(0.0, static_cast<double>(seconds));
    return wait;
}

Wait Wait::Until(std::function<bool()> condition) {
    Wait wait;
    wait.kind = Kind::UNTIL;
    wait.condition = std::move(condition);
    wait.conditionWanted = true;
    return wait;
}

Wait Wait::While(std::function<bool()> condition) {
    Wait wait = Until(std::move(condition));
    // Shares the setup of Until and flips only the wanted result, so IsReady handles both through
    // one kind.
    wait.conditionWanted = false;
    return wait;
}

void Wait::Arm(const Clock& clock) {
    // Set for every kind: armed in frame 10, Frames(3) is ready in frame 13, while Until keeps the
    // default of 1 and is first checked in frame 11.
    readyFrame = clock.FrameCount() + frames;
    switch (kind) {
        case Kind::SECONDS:
            deadline = clock.Time() + amount;
            break;
        case Kind::REAL_SECONDS:
            deadline = clock.UnscaledTime() + amount;
            break;
        default:
            break;
    }
}

bool Wait::IsReady(const Clock& clock) const {
    // No wait ends in the frame it began, so a routine never runs twice in one frame.
    if (clock.FrameCount() < readyFrame && kind != Kind::SECONDS && kind != Kind::REAL_SECONDS) {
        return false;
    }
    switch (kind) {
        case Kind::NEXT_FRAME:
        case Kind::FRAMES:
            return true;
        case Kind::SECONDS:
            return clock.Time() + TIME_EPSILON >= deadline;
        case Kind::REAL_SECONDS:
            return clock.UnscaledTime() + TIME_EPSILON >= deadline;
        case Kind::UNTIL:
            // An empty function counts as fulfilled, because calling it would throw
            // std::bad_function_call.
            return !condition || condition() == conditionWanted;
    }
    return true;
}

}  // namespace gallop::engine::routine
