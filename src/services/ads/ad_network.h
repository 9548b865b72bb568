#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/ad_position.h"
#include "services/ads/ad_size.h"
#include "services/ads/banner_view.h"
#include "services/ads/initialization_status.h"
#include "services/ads/interstitial_ad.h"
#include "services/ads/request_configuration.h"
#include "services/ads/rewarded_ad.h"

namespace gallop::services::ads {

// What an advertising network provides to the ad layer, the way engine::Backend stands between
// the app and the platform: start-up with a request configuration, and banner, interstitial
// and rewarded ads made for an ad unit id. The ad units (BannerAdBehavior, ...) are written
// against this alone; AdSdk holds the app's network. Gallop has two: HouseAdNetwork, which
// serves the game's own creatives, and ScriptedAdNetwork, which tests answer by hand.
//
// Every call is made on the main thread, with the app current. Callbacks may come on any
// thread.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual std::string_view Name() const = 0;
    // Applies to the requests made from now on.
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // Starts the network; onComplete is called once it is ready.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace gallop::services::ads
