/*
 * Turns a click into the OnTapTriggered event and logs once Invoke returns.
 */
#include "framework/single_tap_handler.h"

#include "framework/log_utils.h"

namespace gallop::framework {

void SingleTapHandler::OnClick() {
    OnTapTriggered.Invoke();
    LogUtils::Log(LOG_TAG, "OnTapTriggered.");
}

}  // namespace gallop::framework
