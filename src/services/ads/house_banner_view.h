#pragma once

#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "services/ads/ad_position.h"
#include "services/ads/ad_size.h"
#include "services/ads/banner_view.h"

namespace gallop::services::ads {

class HouseAd;
class HouseAdHost;
class HouseAdNetwork;
class HouseBanner;

// A banner view of the house network. Its ad is loaded by the network's server; the host
// draws the creative at the view's position each frame while the ad is loaded and the view
// is not hidden.
class HouseBannerView final : public BannerView {
  public:
    HouseBannerView(std::weak_ptr<HouseAdNetwork> network, const std::string& adUnitId, AdSize size,
                    AdPosition position);
    ~HouseBannerView() override;

    void SetListener(Listener listener) override;
    void LoadAd() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    // The host's frame: draws, moves or hides the banner.
    void Sync(HouseAdHost& host);
    // The banner on screen, or null.
    HouseBanner* Displayed() const;

  private:
    std::weak_ptr<HouseAdNetwork> network;
    std::shared_ptr<HouseAd> ad;
    AdSize size;
    AdPosition position;
    bool shown = true;
    bool destroyed = false;
    engine::Ref<HouseAdHost> host;
    engine::Ref<HouseBanner> banner;
};

}  // namespace gallop::services::ads
