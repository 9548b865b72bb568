#pragma once

#include <functional>

#include "services/ads/ad_error.h"

namespace gallop::services::ads {

// A banner of an ad network: a view over the game at a fixed screen position that shows an
// ad once one has loaded, unless it is hidden. Made by AdNetwork::CreateBannerView.
//
// Calls are made on the main thread. The listener's callbacks may come on any thread (the
// network's own, or the caller's during a call), so they must not touch app state: the ad
// units hand them to the main thread.
class BannerView {
  public:
    struct Listener {
        std::function<void()> OnAdLoaded;
        std::function<void(const AdError&)> OnAdFailedToLoad;
    };

    virtual ~BannerView() = default;

    virtual void SetListener(Listener listener) = 0;
    // Requests an ad; each request gets one answer, loaded or failed (or none, from a network
    // that never answers).
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the view off the screen and drops the listener; the view does nothing afterwards.
    virtual void Destroy() = 0;
};

}  // namespace gallop::services::ads
