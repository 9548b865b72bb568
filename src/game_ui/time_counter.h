#pragma once

#include <string>

#include "engine/base/event_types.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::game_ui {

// A one-second ticker in scaled game time (it stands still while the time scale is 0). It
// counts up without end from InitSeconds, or down to zero, and raises OnTimeTick on every
// tick before changing the value: an up-count from N shows N at once and N + 1 a second
// later while `seconds` is already one ahead; a countdown from N ticks N … 0 and raises
// OnCountedToZero one second after the tick that showed 0. Starting a count stops the one
// running, so the clock never runs twice as fast.
class TimeCounter : public engine::Component {
  public:
    void CountToInfinite();
    void CountToZero(int fromSecond);
    void CountToZero() { CountToZero(InitSeconds); }
    void Stop();
    // Stops and sets the value to 0.
    void Reset();
    void SetCurrentTime(int pTimeSec) { seconds = pTimeSec; }
    bool IsCounting() const;

    int Value() const { return seconds; }
    float Seconds() const { return static_cast<float>(seconds); }
    // "{0:00}:{1:00}": minutes and seconds; hours are not shown.
    std::string TextMinuteSeconds() const;
    // "{0:00}": the seconds of the minute.
    std::string TextSeconds() const;
    int NumberHours() const { return seconds / 3600; }
    int NumberMinutes() const { return (seconds / 60) % 60; }
    int NumberSeconds() const { return seconds % 60; }

    int InitSeconds = 0;
    engine::VoidEvent OnTimeTick;
    engine::VoidEvent OnCountedToZero;

  private:
    static engine::Routine CountUp(TimeCounter* self);
    static engine::Routine CountDown(TimeCounter* self);
    void StartCount(engine::Routine routine);

    int seconds = 0;
    engine::RoutineId tick = 0;
    bool ticking = false;
};

}  // namespace gallop::game_ui
