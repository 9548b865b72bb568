/*
 * Moves the watch through its phases, setting a fresh deadline on entering each waiting phase.
 */
#include "services/ads/ad_show_watch.h"

namespace gallop::services::ads {

void AdShowWatch::Begin(double now, const AdTimeouts& timeouts) {
    phase = Phase::OPENING;
    allowed = timeouts.OpenSeconds;
    deadline = now + allowed;
}

void AdShowWatch::Opened(double now, const AdTimeouts& timeouts) {
    // An ad that opens after its show has ended must not start a new wait.
    if (phase == Phase::IDLE) {
        return;
    }
    phase = Phase::OPEN;
    allowed = timeouts.ShowSeconds;
    deadline = now + allowed;
}

bool AdShowWatch::End() {
    const bool wasActive = phase != Phase::IDLE;
    phase = Phase::IDLE;
    return wasActive;
}

}  // namespace gallop::services::ads
