/*
 * Splits the listener into load and show callbacks for the shared full-screen ad, leaving the
 * reward slot empty because interstitials grant none.
 */
#include "services/ads/house_interstitial_ad.h"

namespace gallop::services::ads {

void HouseInterstitialAd::SetListener(Listener listener) {
    ad.SetCallbacks({std::move(listener.OnAdLoaded), std::move(listener.OnAdFailedToLoad)},
                    {std::move(listener.OnAdOpened),
                     std::move(listener.OnAdFailedToShow),
                     {},
                     std::move(listener.OnAdClosed)});
}

}  // namespace gallop::services::ads
