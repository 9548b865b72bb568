/*
 * Refills lazily: each Take first credits the time passed since the last refill, so no timer is
 * needed, and a refused Take spends nothing.
 */
#include "server/token_bucket.h"

#include <algorithm>

namespace gallop::server {

void TokenBucket::Refill(TimePoint now) {
    if (now <= last) {
        return;
    }
    const double seconds = std::chrono::duration<double>(now - last).count();
    tokens = std::min(capacity, tokens + seconds * perSecond);
    last = now;
}

bool TokenBucket::Take(TimePoint now, double cost) {
    Refill(now);
    if (tokens < cost) {
        return false;
    }
    tokens -= cost;
    return true;
}

}  // namespace gallop::server
