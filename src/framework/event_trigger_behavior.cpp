/*
 * Invokes TargetEvent directly when delay is zero or negative, otherwise from a routine;
 * InvokeEvent starts a new routine per call, so two quick calls fire twice.
 */
#include "framework/event_trigger_behavior.h"

#include "engine/routine/wait.h"

namespace gallop::framework {

void EventTriggerBehavior::InvokeEvent() {
    if (delay > 0.0f) {
        StartRoutine(InvokeAfterDelay(delay));
        return;
    }
    TargetEvent.Invoke();
}

engine::Routine EventTriggerBehavior::InvokeAfterDelay(float seconds) {
    engine::Wait wait = engine::Wait::RealSeconds(seconds);
    co_await wait;
    TargetEvent.Invoke();
}

}  // namespace gallop::framework
