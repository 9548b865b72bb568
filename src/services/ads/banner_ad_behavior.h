#pragma once

#include <memory>
#include <string_view>

#include "services/ads/abstract_ad_behavior.h"
#include "services/ads/ad_position.h"
#include "services/ads/ad_size.h"
#include "services/ads/banner_ad_size.h"
#include "services/ads/banner_view.h"

namespace gallop::services::ads {

// The banner unit: one banner view of the network at a screen position, kept hidden or shown
// by SetVisibility. Banners have no show call of their own.
class BannerAdBehavior : public AbstractAdBehavior {
  public:
    static constexpr std::string_view LOG_TAG = "BannerAdBehavior";

    AdPosition BannerAdPosition() const { return bannerAdPosition; }
    void SetBannerAdPosition(AdPosition position) { bannerAdPosition = position; }
    ads::BannerAdSize BannerAdSize() const { return bannerAdSize; }
    void SetBannerAdSize(ads::BannerAdSize size) { bannerAdSize = size; }

    // Replaces the banner view with a new one and requests its ad. With autoShow false the
    // view is hidden at once, so it stays hidden when the ad arrives.
    void Load(bool autoShow) override;
    // Banners report no loaded state; visibility goes through SetVisibility.
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void AddCallbacks() override;
    void Destroy() override;

    void SetVisibility(bool visibility);
    // The network's size for the game's banner size.
    static AdSize GetBannerAdSize(ads::BannerAdSize bannerSize);

    // Whether the unit has a banner view now.
    bool HasBannerView() const { return bannerView != nullptr; }

  protected:
    void ReleaseAd() override;

  private:
    AdPosition bannerAdPosition = AdPosition::BOTTOM;
    ads::BannerAdSize bannerAdSize = ads::BannerAdSize::SMART_BANNER;
    std::unique_ptr<BannerView> bannerView;
};

}  // namespace gallop::services::ads
