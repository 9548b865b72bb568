#pragma once

#include "services/ads/ad_timeouts.h"

namespace gallop::services::ads {

// Follows one shown full-screen ad from the show call to its end, so that its end is reported
// exactly once, whatever comes first: the close, a failure to show, or a wait that ran out
// because the network never opened or never closed the ad. Times are the app's unscaled
// seconds, so a paused game (time scale 0) still gives up.
class AdShowWatch {
  public:
    enum class Phase { IDLE, OPENING, OPEN };

    // The show call; starts the wait for the ad to open.
    void Begin(double now, const AdTimeouts& timeouts);
    // The network opened the ad; starts the wait for it to close. Ignored when idle.
    void Opened(double now, const AdTimeouts& timeouts);
    // Ends the show; true when one was in progress, false when it had already ended.
    bool End();

    Phase GetPhase() const { return phase; }
    bool Active() const { return phase != Phase::IDLE; }
    // True once the current wait has run out.
    bool Expired(double now) const { return phase != Phase::IDLE && now >= deadline; }
    // The seconds the current wait allowed.
    double Allowed() const { return allowed; }

  private:
    Phase phase = Phase::IDLE;
    double deadline = 0.0;
    double allowed = 0.0;
};

}  // namespace gallop::services::ads
