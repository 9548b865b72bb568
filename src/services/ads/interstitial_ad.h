#pragma once

#include <functional>

#include "services/ads/ad_error.h"

namespace gallop::services::ads {

// A full-screen ad of an ad network, loaded ahead and shown once. Made by
// AdNetwork::CreateInterstitialAd.
//
// Calls are made on the main thread. The listener's callbacks may come on any thread (the
// network's own, or the caller's during a call), so they must not touch app state: the ad
// units hand them to the main thread.
class InterstitialAd {
  public:
    struct Listener {
        std::function<void()> OnAdLoaded;
        std::function<void(const AdError&)> OnAdFailedToLoad;
        // The ad covers the screen.
        std::function<void()> OnAdOpened;
        std::function<void(const AdError&)> OnAdFailedToShow;
        // The player dismissed the ad.
        std::function<void()> OnAdClosed;
    };

    virtual ~InterstitialAd() = default;

    virtual void SetListener(Listener listener) = 0;
    virtual void LoadAd() = 0;
    // True from the load until the shown ad closes (a shown ad is used up).
    virtual bool IsLoaded() const = 0;
    // Without a loaded ad the network answers with OnAdFailedToShow.
    virtual void Show() = 0;
    // Takes the ad off the screen if it is showing, and drops the listener.
    virtual void Destroy() = 0;
};

}  // namespace gallop::services::ads
