#pragma once

#include <memory>
#include <string>

#include "services/ads/house_full_screen_ad.h"
#include "services/ads/rewarded_ad.h"

namespace gallop::services::ads {

class HouseAdNetwork;

// A rewarded ad of the house network: a full-screen card that counts down and grants the
// network's reward when the count ends; it can be closed at any time.
class HouseRewardedAd final : public RewardedAd {
  public:
    HouseRewardedAd(std::weak_ptr<HouseAdNetwork> network, const std::string& adUnitId)
        : ad(std::move(network), AdFormat::REWARDED, adUnitId) {}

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
