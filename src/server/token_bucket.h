#pragma once

#include <chrono>

namespace gallop::server {

// A token bucket on a steady clock: Take succeeds while tokens remain; tokens come back at
// the rate, up to the capacity.
class TokenBucket {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    TokenBucket(double capacity, double perSecond, TimePoint now)
        : capacity(capacity), perSecond(perSecond), tokens(capacity), last(now) {}

    bool Take(TimePoint now, double cost = 1.0);
    double Tokens() const { return tokens; }

  private:
    void Refill(TimePoint now);

    double capacity;
    double perSecond;
    double tokens;
    TimePoint last;
};

}  // namespace gallop::server
