#pragma once

#include <string_view>

#include "services/ads/abstract_ad_behavior.h"
#include "services/ads/ad_error.h"
#include "services/ads/ad_show_watch.h"

namespace gallop::services::ads {

// What the interstitial and rewarded units share: one show at a time, watched until it opens
// and closes, and ended once whether the ad closes, fails to show, is released, or is given
// up on because it never opened or never closed in time. The derived unit says what ending
// a show raises.
class FullScreenAdBehavior : public AbstractAdBehavior {
  public:
    // True from Show until the end of that show has been raised.
    bool IsShowing() const { return watch.Active(); }

  protected:
    explicit FullScreenAdBehavior(std::string_view logTag) : logTag(logTag) {}

    // Starts watching a show; false while one is already in progress.
    bool BeginShow();
    // Raises the end of the show in progress, if any.
    void FinishShow();
    // The event that tells the caller a show is over.
    virtual void RaiseShowFinished() = 0;

    void HandleAdOpened();
    void HandleAdFailedToShow(const AdError& error);
    void HandleAdClosed();

    void Update() override;

  private:
    std::string_view logTag;
    AdShowWatch watch;
};

}  // namespace gallop::services::ads
