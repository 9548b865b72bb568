/*
 * Splits the listener into load and show callbacks for the shared full-screen ad, with the earned
 * reward among the show callbacks.
 */
#include "services/ads/house_rewarded_ad.h"

namespace gallop::services::ads {

void HouseRewardedAd::SetListener(Listener listener) {
    ad.SetCallbacks({std::move(listener.OnAdLoaded), std::move(listener.OnAdFailedToLoad)},
                    {std::move(listener.OnAdOpened), std::move(listener.OnAdFailedToShow),
                     std::move(listener.OnUserEarnedReward), std::move(listener.OnAdClosed)});
}

}  // namespace gallop::services::ads
