#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event_types.h"
#include "services/ads/full_screen_ad_behavior.h"
#include "services/ads/interstitial_ad.h"

namespace gallop::services::ads {

// The interstitial unit: one full-screen ad of the network, loaded ahead and shown between
// scenes. AfterAdAction tells the caller to go on; it is raised once for every Show: at once
// when there is no loaded ad, else when the ad closes, fails to show, or is given up on
// because it never opened or never closed in time, or when the showing ad is released.
class InterstitialAdBehavior : public FullScreenAdBehavior {
  public:
    static constexpr std::string_view LOG_TAG = "InterstitialAdBehavior";

    InterstitialAdBehavior() : FullScreenAdBehavior(LOG_TAG) {}

    engine::VoidEvent AfterAdAction;

    // Replaces the network's ad with a new one for the platform's id and requests it.
    // autoShow is ignored.
    void Load(bool autoShow) override;
    // The same with other ids than the unit's own.
    void Load(const std::string& adUnitIdAndroid, const std::string& adUnitIdIOS);
    bool IsLoaded() const override;
    // While an ad is already on screen a second call shows nothing more: that ad's close
    // raises AfterAdAction.
    void Show() override;
    void AddCallbacks() override;
    void Destroy() override;

    // True once an ad has been shown by this unit; Destroy does not reset it.
    bool HasShown() const { return hasShown; }

  protected:
    void ReleaseAd() override;
    void RaiseShowFinished() override;

  private:
    void LoadAdUnit(const std::string& adUnitId);

    std::unique_ptr<InterstitialAd> interstitialAd;
    bool hasShown = false;
};

}  // namespace gallop::services::ads
