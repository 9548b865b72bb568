#pragma once

#include <memory>

#include "services/ads/banner_view.h"
#include "services/ads/interstitial_ad.h"
#include "services/ads/rewarded_ad.h"

namespace gallop::services::ads {

class ScriptedAd;
class ScriptedAdNetwork;

// What the ad layer holds of a ScriptedAd: the network's ad object of any of the three kinds,
// which records each call on the ad and has the network answer loads and shows.
class ScriptedAdHandle final : public BannerView, public InterstitialAd, public RewardedAd {
  public:
    ScriptedAdHandle(std::weak_ptr<ScriptedAdNetwork> network, std::shared_ptr<ScriptedAd> ad)
        : network(std::move(network)), ad(std::move(ad)) {}
    ~ScriptedAdHandle() override;

    void SetListener(BannerView::Listener listener) override;
    void SetListener(InterstitialAd::Listener listener) override;
    void SetListener(RewardedAd::Listener listener) override;
    void LoadAd() override;
    bool IsLoaded() const override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

  private:
    void Record(const char* call) const;

    std::weak_ptr<ScriptedAdNetwork> network;
    std::shared_ptr<ScriptedAd> ad;
    bool destroyed = false;
};

}  // namespace gallop::services::ads
