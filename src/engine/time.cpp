/*
 * Forwards the static time queries and settings to the current app's clock. The clock is looked up
 * again on every call, so no reference to it is kept here between calls.
 */
#include "engine/time.h"

#include <string>

#include "engine/app.h"
#include "engine/clock.h"
#include "engine/log.h"

namespace gallop::engine {

namespace {
Clock& CurrentClock() { return App::Require().GetClock(); }
}  // namespace

float Time::DeltaTime() { return CurrentClock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return CurrentClock().UnscaledDeltaTime(); }
double Time::CurrentTime() { return CurrentClock().Time(); }
double Time::UnscaledTime() { return CurrentClock().UnscaledTime(); }
std::int64_t Time::FrameCount() { return CurrentClock().FrameCount(); }
float Time::TimeScale() { return CurrentClock().TimeScale(); }

void Time::SetTimeScale(float scale) {
    // The clock decides which scales it takes; a refusal is only logged, and the caller gets no
    // result to check.
    if (!CurrentClock().SetTimeScale(scale)) {
        Log::Error("Time", "refused time scale " + std::to_string(scale));
    }
}

int Time::TargetFrameRate() { return CurrentClock().TargetFrameRate(); }
void Time::SetTargetFrameRate(int framesPerSecond) {
    CurrentClock().SetTargetFrameRate(framesPerSecond);
}

}  // namespace gallop::engine
