/*
 * Accumulates scaled time between the pointer handlers and fires from Update; a release discards
 * the partial hold.
 */
#include "framework/long_tap_handler.h"

#include "engine/app/time.h"
#include "framework/log_utils.h"

namespace gallop::framework {

void LongTapHandler::OnPointerDown() {
    update = true;
    timeElapsed = 0.0f;
}

void LongTapHandler::OnPointerUp() {
    update = false;
    timeElapsed = 0.0f;
}

void LongTapHandler::Update() {
    if (!update) {
        return;
    }
    timeElapsed += engine::Time::DeltaTime();
    if (timeElapsed >= TriggerDurationSecs) {
        // Cleared before the event, so one hold fires once and handlers already see IsTiming as
        // false.
        update = false;
        timeElapsed = 0.0f;
        OnTapTriggered.Invoke();
        LogUtils::Log(LOG_TAG, "OnTapTriggered.");
    }
}

}  // namespace gallop::framework
