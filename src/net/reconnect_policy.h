#pragma once

#include <optional>

namespace gallop::net {

// When a device whose connection dropped during a refereed match tries again: the first attempt
// half a second after the drop, each later one twice as long after the previous failure, at most
// eight seconds apart, and none once the seat's grace period (counted from the drop) is over.
// Plain arithmetic on a clock the caller gives (seconds, any origin), so any clock drives it.
class ReconnectPolicy {
  public:
    static constexpr double FIRST_DELAY = 0.5;
    static constexpr double MAX_DELAY = 8.0;

    explicit ReconnectPolicy(double graceSeconds) : grace(graceSeconds) {}

    // The connection dropped at `now`: the attempts start over.
    void Start(double now);
    // No attempt is due any more (the device is back, or gave up).
    void Stop();
    bool Active() const { return startedAt.has_value(); }

    // The time of the next attempt, none when inactive or when it would fall after the grace.
    std::optional<double> NextAttemptAt() const;
    // True once at the time an attempt is due; the attempt is then under way until it fails.
    bool TakeAttempt(double now);
    // The attempt under way failed at `now`: the next one waits twice as long.
    void AttemptFailed(double now);
    bool AttemptUnderway() const { return underway; }
    // The grace period is over: the seat is gone, no attempt can succeed.
    bool Expired(double now) const;
    double GraceEndsAt() const;
    int Attempts() const { return attempts; }

  private:
    double grace;
    std::optional<double> startedAt;
    double nextAt = 0.0;
    double delay = FIRST_DELAY;
    int attempts = 0;
    bool underway = false;
};

}  // namespace gallop::net
