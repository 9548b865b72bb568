#pragma once

#include <functional>

#include "services/ads/ad_error.h"
#include "services/ads/reward.h"

namespace gallop::services::ads {

// A full-screen ad that grants a reward when the player watches it to the end. Made by
// AdNetwork::CreateRewardedAd.
//
// Calls are made on the main thread. The listener's callbacks may come on any thread (the
// network's own, or the caller's during a call), so they must not touch app state: the ad
// units hand them to the main thread.
class RewardedAd {
  public:
    struct Listener {
        std::function<void()> OnAdLoaded;
        std::function<void(const AdError&)> OnAdFailedToLoad;
        std::function<void()> OnAdOpened;
        std::function<void(const AdError&)> OnAdFailedToShow;
        std::function<void(const Reward&)> OnUserEarnedReward;
        std::function<void()> OnAdClosed;
    };

    virtual ~RewardedAd() = default;

    virtual void SetListener(Listener listener) = 0;
    virtual void LoadAd() = 0;
    // True from the load until the shown ad closes.
    virtual bool IsLoaded() const = 0;
    // Without a loaded ad the network answers with OnAdFailedToShow.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

}  // namespace gallop::services::ads
