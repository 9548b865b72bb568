/*
 * Forwards each static Time call to the clock of the current app. The app is looked up anew on
 * every call, so nothing is cached here and the values follow whichever app is current.
 */
#include "engine/app/time.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/base/log.h"

namespace gallop::engine::inline app {

namespace {
Clock& CurrentClock() {
    return App::Require().GetClock();
}
}  // namespace

float Time::DeltaTime() {
    return CurrentClock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return CurrentClock().UnscaledDeltaTime();
}
double Time::CurrentTime() {
    return CurrentClock().Time();
}
double Time::UnscaledTime() {
    return CurrentClock().UnscaledTime();
}
std::int64_t Time::FrameCount() {
    return CurrentClock().FrameCount();
}
float Time::TimeScale() {
    return CurrentClock().TimeScale();
}

// The clock decides whether to accept the scale; its false return becomes an error line, the only
// sign of refusal.
void Time::SetTimeScale(float scale) {
    if (!CurrentClock().SetTimeScale(scale)) {
        Log::Error("Time", "refused time scale " + std::to_string(scale));
    }
}

int Time::TargetFrameRate() {
    return CurrentClock().TargetFrameRate();
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    CurrentClock().SetTargetFrameRate(framesPerSecond);
}

}  // namespace gallop::engine::app
