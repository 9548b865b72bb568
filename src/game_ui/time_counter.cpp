/*
 * Runs at most one counting routine at a time over the shared value `seconds`; StartCount stops
 * the old routine before it starts the next.
 */
#include "game_ui/time_counter.h"

#include "framework/routine_utils.h"
#include "framework/string_utils.h"

namespace gallop::game_ui {

std::string TimeCounter::TextMinuteSeconds() const {
    return framework::StringUtils::FormatMinutesSecond(seconds);
}
std::string TimeCounter::TextSeconds() const {
    return framework::StringUtils::FormatSeconds(seconds);
}

// The flag alone is not enough: the second test catches a routine that ended without passing
// through Stop.
bool TimeCounter::IsCounting() const {
    return ticking && IsRoutineRunning(tick);
}

void TimeCounter::StartCount(engine::Routine routine) {
    Stop();
    ticking = true;
    tick = StartRoutine(std::move(routine));
}

void TimeCounter::CountToInfinite() {
    StartCount(CountUp(this));
}

void TimeCounter::CountToZero(int fromSecond) {
    Stop();
    // CountDown starts from whatever `seconds` holds, so the value must be set before the routine
    // starts.
    seconds = fromSecond;
    StartCount(CountDown(this));
}

void TimeCounter::Stop() {
    if (ticking)
        StopRoutine(tick);
    ticking = false;
}

void TimeCounter::Reset() {
    Stop();
    seconds = 0;
}

engine::Routine TimeCounter::CountUp(TimeCounter* self) {
    self->seconds = self->InitSeconds;
    while (true) {
        self->OnTimeTick.Invoke();
        ++self->seconds;
        engine::Wait second = framework::RoutineUtils::WAIT_FOR_SECONDS_1;
        co_await second;
    }
}

engine::Routine TimeCounter::CountDown(TimeCounter* self) {
    // From 2 it ticks 2, 1, 0 and leaves the value at -1. A negative start skips the ticks and
    // raises OnCountedToZero directly.
    while (self->seconds >= 0) {
        self->OnTimeTick.Invoke();
        --self->seconds;
        engine::Wait second = framework::RoutineUtils::WAIT_FOR_SECONDS_1;
        co_await second;
    }
    // Cleared first, so a listener that starts a new count does not make Stop act on this still
    // running routine.
    self->ticking = false;
    self->OnCountedToZero.Invoke();
}

}  // namespace gallop::game_ui
