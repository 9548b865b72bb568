#pragma once

#include <memory>
#include <string>

#include "services/ads/house_full_screen_ad.h"
#include "services/ads/interstitial_ad.h"

namespace gallop::services::ads {

class HouseAdNetwork;

// An interstitial of the house network: a full-screen card whose close button appears after
// the network's delay.
class HouseInterstitialAd final : public InterstitialAd {
  public:
    HouseInterstitialAd(std::weak_ptr<HouseAdNetwork> network, const std::string& adUnitId)
        : ad(std::move(network), AdFormat::INTERSTITIAL, adUnitId) {}

    void SetListener(Listener listener) override;
    void LoadAd() override { ad.LoadAd(); }
    bool IsLoaded() const override { return ad.IsLoaded(); }
    void Show() override { ad.Show(); }
    void Destroy() override { ad.Destroy(); }

    HouseFullScreenCard* Card() const { return ad.Card(); }

  private:
    HouseFullScreenAd ad;
};

}  // namespace gallop::services::ads
