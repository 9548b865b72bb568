#include "net/reconnect_policy.h"

#include <algorithm>

namespace gallop::net {

void ReconnectPolicy::Start(double now) {
    startedAt = now;
    delay = FIRST_DELAY;
    nextAt = now + delay;
    attempts = 0;
    underway = false;
}

void ReconnectPolicy::Stop() {
    startedAt.reset();
    underway = false;
}

double ReconnectPolicy::GraceEndsAt() const {
    return startedAt.value_or(0.0) + grace;
}

std::optional<double> ReconnectPolicy::NextAttemptAt() const {
    if (!startedAt || underway || nextAt >= GraceEndsAt()) {
        return std::nullopt;
    }
    return nextAt;
}

bool ReconnectPolicy::TakeAttempt(double now) {
    const std::optional<double> due = NextAttemptAt();
    if (!due || now < *due || Expired(now)) {
        return false;
    }
    underway = true;
    ++attempts;
    return true;
}

void ReconnectPolicy::AttemptFailed(double now) {
    if (!startedAt || !underway) {
        return;
    }
    underway = false;
    // The first attempt waits FIRST_DELAY after the drop; every later one twice the wait before
    // it, counted from the failure before it.
    delay = std::min(delay * 2.0, MAX_DELAY);
    nextAt = now + delay;
}

bool ReconnectPolicy::Expired(double now) const {
    return startedAt.has_value() && now >= GraceEndsAt();
}

}  // namespace gallop::net
