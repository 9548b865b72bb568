/*
 * Counts in OnClick but fires from Update, so the event comes with an update after the last click;
 * each click restarts the pause timer.
 */
#include "framework/multiple_tap_handler.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "framework/log_utils.h"

namespace gallop::framework {

void MultipleTapHandler::OnClick() {
    update = true;
    timeElapsed = 0.0f;
    ++tapCount;
    LogUtils::Log(LOG_TAG, fmt::format("tapCount {0}", tapCount));
}

void MultipleTapHandler::Update() {
    if (!update) {
        return;
    }
    timeElapsed += engine::Time::DeltaTime();
    if (timeElapsed >= BreakTapCountDurationSecs) {
        timeElapsed = 0.0f;
        tapCount = 0;
        LogUtils::Log(LOG_TAG, fmt::format("tapCount {0}", tapCount));
        update = false;
    }
    if (tapCount >= TriggerCount) {
        // Reset before the event, so handlers see a TapCount of 0; with TriggerCount 3, a fourth
        // click starts a new count at 1.
        tapCount = 0;
        update = false;
        OnTapTriggered.Invoke();
        LogUtils::Log(LOG_TAG, "OnTapTriggered.");
    }
}

}  // namespace gallop::framework
